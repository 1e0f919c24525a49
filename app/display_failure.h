// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A start without a display. Qt ends the process by abort() with an English message when it
// cannot open its window system; while the application object is created, Qt's messages are
// held back instead, and if Qt gives up the program says in German on standard error which
// display it could not open and ends with exit code 1.
#pragma once

#include <QtGlobal>
#include <string>
#include <string_view>

namespace velmor {

// What Qt was asked to open, from the environment and Qt's own arguments ("-platform",
// "-display") as they stand before the application object takes them.
struct DisplayRequest {
  std::string platform;  // "xcb" when none is named
  std::string display;   // the X display or the Wayland socket; empty when none is named
};
DisplayRequest RequestedDisplay(int argc, char** argv);

// "<title>: Keine Anzeige: Die X-Anzeige „:7“ lässt sich nicht öffnen." and its kin.
std::string NoDisplayText(std::string_view title, const DisplayRequest& request);

// While it lives, Qt's messages are held back; a fatal one (Qt could not start its window
// system) writes NoDisplayText to standard error and ends the process with exit code 1, as
// no box can be shown. When it ends, the messages held back are passed on unchanged.
class DisplayFailureGuard {
 public:
  DisplayFailureGuard(int argc, char** argv);
  ~DisplayFailureGuard();
  DisplayFailureGuard(const DisplayFailureGuard&) = delete;
  DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace velmor
