// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's decimal symbol, with which every number text is read and written.
#pragma once

#include <string>

namespace velmor {

// One character; "," under German settings, "." when the user's setting cannot be used.
// Written only by ReadNumberSettings (and by tools and tests that choose a symbol), on the
// one user-interface thread.
extern char DecimalSeparator;

// Reads the decimal symbol of the user's settings into DecimalSeparator: its one byte, or
// "." when it cannot be read or is not a single ASCII character (the system's side is in
// os/system.h: on POSIX systems LC_NUMERIC as the C library resolves it from LC_ALL,
// LC_NUMERIC and LANG; on Windows the thread locale's LOCALE_SDECIMAL). Called once at start
// and again whenever the desktop announces a change of settings.
void ReadNumberSettings();

// The locale the user names for numbers (LC_ALL, else LC_NUMERIC, else LANG) when it cannot
// be loaded, as when it is not installed: ReadNumberSettings then falls back to ".", which a
// user may want to be told. Empty when the locale loads or none is named (or "C", "POSIX"),
// and always on Windows.
std::string MissingNumberLocale();

}  // namespace velmor
