// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web platform layer: the window logic's platform (ui/platform.h) on the page's DOM.
// Every control is an element placed in CSS pixels (96 per inch) at the bounds the logic
// plans; the boxes are modal <dialog> elements laid out by the logic's geometry. The DOM
// work itself is in dom_library.js; this layer decides nothing the window logic decides.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form1.h"
#include "ui/platform.h"
#include "ui/window_keys.h"

namespace velmor::web {

// Text measured by the page's own text layout, in the fonts the page ships.
class WebMeasuring : public platform::Measuring {
 public:
  // CSS pixels are 96 per inch by definition; the browser's zoom scales the whole page.
  int PixelsPerInch() const override { return 96; }
  Size TextExtent(const FontSpec& font, std::string_view text) const override;
  int LineHeight(const FontSpec& font) const override;
};

// The boxes' font: the page's regular face at 12 pixels, as a desktop's message font.
class WebBoxMeasuring : public platform::BoxMeasuring {
 public:
  Size TextExtent(std::string_view text) const override;
  Size WrappedTextExtent(std::string_view text, int maxWidth) const override;
};
inline constexpr int kBoxFontPixels = 12;
// The error icon the page draws.
inline constexpr Size kErrorIconSize{32, 32};

// What a box's frame adds to its client area: a border on each side and the caption bar.
inline constexpr int kBoxBorder = 3;
inline constexpr int kBoxCaption = 20;
inline constexpr Size kBoxFrame{2 * kBoxBorder, 2 * kBoxBorder + kBoxCaption};
// The same for the main window.
inline constexpr int kWindowBorder = 3;
inline constexpr int kWindowCaption = 20;

// What every control of the page is besides its kind of platform control: its id.
class WebControl {
 public:
  WebControl(int id, form1_layout::ControlKind kind) : id_(id), kind_(kind) {}
  virtual ~WebControl() = default;
  int Id() const { return id_; }
  form1_layout::ControlKind Kind() const { return kind_; }

 private:
  int id_;
  form1_layout::ControlKind kind_;
};


// The main window: a framed region of the page, with a caption bar and a client area that
// scrolls when the controls reach past it.
class WebForm : public platform::Form {
 public:
  explicit WebForm(const platform::Measuring& measuring) : measuring_(measuring) {}
  ~WebForm() override;
  void SetTitle(std::string_view title) override;
  void SetOuterBounds(const Rect& bounds) override;
  void SetFont(const FontSpec& font) override;
  platform::Label& CreateLabel(const platform::ControlSpec& planned) override;
  platform::Edit& CreateEdit(const platform::ControlSpec& planned) override;
  platform::Button& CreateButton(const platform::ControlSpec& planned, std::function<void()> click) override;
  void SetLabelFor(platform::Label& label, platform::Control& field) override;
  void SetTabOrder(const std::vector<platform::Control*>& order) override;

  // Places the window inside the page's viewport (moved, never resized); again when the
  // viewport changes.
  void Place();
  void Show();
  const std::vector<int>& TabOrder() const { return tabOrder_; }
  WebControl* ControlAt(int id) const;
  // Runs a button's click; false when `id` is no button.
  bool Click(int id);
  // The results, once per command that changed them, for assistive technology.
  void AnnounceChangedResults();

 private:
  const platform::Measuring& measuring_;
  Rect outer_;
  std::vector<std::unique_ptr<WebControl>> controls_;  // by id: the row's index
  std::vector<int> tabOrder_;                           // ids in tab order
};

// The three boxes as modal dialogs over the page.
class WebBoxes : public platform::Boxes {
 public:
  void ShowMessage(std::string_view text) override;
  void ShowErrorBox(std::string_view caption, std::string_view text) override;
  void ShowLastResortBox(std::string_view text) override;
  bool BoxUp() const { return boxesUp_ > 0; }

 private:
  int boxesUp_ = 0;
};

// The process: its boxes and its end. After the end the page keeps what it shows, but no
// control takes input, and the exit code is on the document's root element.
class WebProgram : public platform::Program {
 public:
  platform::Boxes& GetBoxes() override { return boxes_; }
  WebBoxes& Boxes() { return boxes_; }
  bool Ended() const { return ended_; }

 protected:
  void EndProcess(int exitCode) override;

 private:
  WebBoxes boxes_;
  bool ended_ = false;
};

// The application object: the title "velmor", the main window, and as its message loop the
// page's own event loop.
class WebApplication : public platform::Application {
 public:
  explicit WebApplication(WebProgram& program) : program_(program) {}
  std::string Title() const override { return title_; }
  void Initialize() override {}
  void CreateForm() override;
  // Shows the window and hands the thread to the page's event loop; it does not return
  // (each later event enters through the functions of web_window.cpp).
  void Run() override;

  WebForm* Form() const { return form_.get(); }
  WebProgram& Program() const { return program_; }

 private:
  WebProgram& program_;
  std::string title_;
  WebMeasuring measuring_;
  std::unique_ptr<WebForm> form_;
  std::unique_ptr<Form1Logic> logic_;
};

// What the page does with a key pressed on control `id` (KeyName in dom_library.js):
// -1 the browser's own; -2 nothing; else kFocus, kClick or kInsert in the second byte and
// a control's id, or the character to insert, in the first.
// kCaret moves the caret in a field: 0 back, 1 on, 2 and 3 the same extending the selection.
inline constexpr int kFocus = 1, kClick = 2, kInsert = 3, kCaret = 4;
int KeyAction(const WebForm& form, int id, int key, bool shift, bool control, bool alt, bool meta);
FocusTarget TargetOf(const WebControl* control);

// The program's one program object and, once started, its application object.
WebProgram& Program();
WebApplication& StartApplication();

}  // namespace velmor::web
