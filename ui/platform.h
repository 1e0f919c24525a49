// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window logic asks of a platform: the thin layer of controls, form, boxes,
// measuring, application object and process that each platform supplies (ui/qt/ on Qt,
// ui/win32/ on the Windows controls).
// Everything the window is and does beyond drawing (its layout, its commands, the rules of
// its boxes, the entry sequence) is computed above this layer and handed down.
//
// All texts are UTF-8. All lengths are pixels.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form1_layout.h"
#include "ui/geometry.h"
#include "ui/window_fonts.h"

namespace velmor::platform {

// Measures text in the window's fonts on the screen the window is on.
class Measuring {
 public:
  virtual ~Measuring() = default;
  // The screen's logical pixels per inch.
  virtual int PixelsPerInch() const = 0;
  // Width and height of `text` drawn in `font` as one line, tabs expanded.
  virtual Size TextExtent(const FontSpec& font, std::string_view text) const = 0;
  // The height of one line of `font` (an edit is this plus 8 pixels high).
  virtual int LineHeight(const FontSpec& font) const = 0;
};

// Measures text in the font of the boxes (the system's message font).
class BoxMeasuring {
 public:
  virtual ~BoxMeasuring() = default;
  // Width and height of `text` drawn as one line.
  virtual Size TextExtent(std::string_view text) const = 0;
  // Width (widest line) and height of `text` word-wrapped at `maxWidth`, tabs expanded; a
  // single word wider than `maxWidth` is not broken and makes the width larger.
  virtual Size WrappedTextExtent(std::string_view text, int maxWidth) const = 0;
};

// A control of the window, made by the form for one row of the layout.
class Control {
 public:
  virtual ~Control() = default;
};

// A one-line text that sizes itself to its text (LabelExtent) and never takes the focus.
class Label : public Control {
 public:
  virtual std::string Caption() const = 0;
  // Replaces the text and sizes the label to it at once, its left edge staying where it is;
  // setting the text it already has changes nothing.
  virtual void SetCaption(std::string_view caption) = 0;
};

// A single-line edit.
class Edit : public Control {
 public:
  // The text as the user typed it, untrimmed.
  virtual std::string Text() const = 0;
  // Replaces the field's content at once.
  virtual void SetText(std::string_view text) = 0;
};

// A push button. Its click runs the handler given when it was made.
class Button : public Control {
 public:
  virtual void SetCaption(std::string_view caption) = 0;
};

// What the layout asks the form to make for one row.
struct ControlSpec {
  const form1_layout::ControlRow* row = nullptr;  // name, kind, text, tab order, names for
                                                  // assistive technology, selectable
  Rect bounds;      // in the client area, scaled to the screen; an edit's height is its
                    // font's; a label's size is its text's
  FontSpec font;    // the control's font
  bool ownFont = false;  // false: the font is the window's, which the control inherits
};

// The window's own platform object: a top-level form whose client area holds the controls
// and scrolls when the controls reach past it.
class Form {
 public:
  virtual ~Form() = default;
  virtual void SetTitle(std::string_view title) = 0;
  // The outer bounds, frame and title bar included; a platform moves the window (never
  // resizes it) to keep it on its screen (KeepInside).
  virtual void SetOuterBounds(const Rect& bounds) = 0;
  virtual void SetFont(const FontSpec& font) = 0;

  // Make a control on the client area, at the planned bounds, with the row's text. The form
  // owns it; the reference stays valid while the form lives.
  virtual Label& CreateLabel(const ControlSpec& planned) = 0;
  virtual Edit& CreateEdit(const ControlSpec& planned) = 0;
  // `click` runs the row's click handler; the platform calls it inside its message guard, and
  // not while a box is up.
  virtual Button& CreateButton(const ControlSpec& planned, std::function<void()> click) = 0;

  // `label` is read as the caption of `field` by assistive technology.
  virtual void SetLabelFor(Label& label, Control& field) = 0;
  // The controls that take the focus, in tab order; the first takes it when the window is
  // first activated.
  virtual void SetTabOrder(const std::vector<Control*>& order) = 0;
};

// The three boxes. Each is modal over every window of the program and returns when the user
// has closed it.
class Boxes {
 public:
  virtual ~Boxes() = default;
  // The hint box (ShowMessage): `text` with one button "OK", the application title as its
  // caption, built by LayOutMessageForm from the box font's measures.
  virtual void ShowMessage(std::string_view text) = 0;
  // The error box: `text` (the full-stop rule applied already) with the error icon and one
  // OK button.
  virtual void ShowErrorBox(std::string_view caption, std::string_view text) = 0;
  // The last-resort box, caption "Anwendungsfehler", error icon, task-modal. Works before the
  // application object exists and after it is gone.
  virtual void ShowLastResortBox(std::string_view text) = 0;
};

// The application object: title, main form, message loop.
class Application {
 public:
  virtual ~Application() = default;
  // The title derived from the executable's file name (ApplicationTitleFromPath); the
  // caption of the boxes.
  virtual std::string Title() const = 0;
  // The optional start-up hook; the program installs none.
  virtual void Initialize() = 0;
  // Creates the main window (its logic loads the layout); its window exists from here on,
  // still hidden. If construction fails, the failure passes on.
  virtual void CreateForm() = 0;
  // Shows the main window in the start show mode and runs the message loop until the
  // program is asked to end.
  virtual void Run() = 0;
};

// The process around the window: its boxes and its end. Usable before the application object
// exists and after it is gone.
class Program {
 public:
  virtual ~Program() = default;
  virtual Boxes& GetBoxes() = 0;
  // Ends the process with `exitCode` (EndProcess); nothing after the call runs.
  [[noreturn]] void Halt(int exitCode) {
    EndProcess(exitCode);
    std::abort();  // EndProcess does not return; should it, the process still ends here
  }

 protected:
  // The platform's end: the main window is hidden and destroyed with its controls, the
  // application object is freed, and the process ends with `exitCode`.
  virtual void EndProcess(int exitCode) = 0;
};

}  // namespace velmor::platform
