// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Quadratische Gleichung" on the system's own window and controls: the
// platform form on which the window logic builds itself from the layout table, with the
// keyboard of the layout (tab order, arrows between buttons, selection on entry by keyboard)
// and scroll bars where the client area is smaller than the controls reach.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/form1.h"
#include "ui/platform.h"
#include "ui/win32/t_controls.h"
#include "ui/win32/win32_platform.h"
#include "ui/window_keys.h"

namespace velmor::win32 {

class TForm1 : public platform::Form {
 public:
  // Creates the window, hidden, owned by `owner` (the application's own window), and has the
  // window logic build it; `program` gives the logic its boxes and its end.
  TForm1(HWND owner, platform::Program& program);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return handle_; }
  Form1Logic& Logic() { return logic_; }

  // platform::Form
  void SetTitle(std::string_view title) override;
  // `design` scaled by the layout's ratio (ScaleOuterBounds), kept on the screen.
  void SetOuterBounds(const Rect& design) override;
  void SetFont(const FontSpec& font) override;
  platform::Label& CreateLabel(const platform::ControlSpec& planned) override;
  platform::Edit& CreateEdit(const platform::ControlSpec& planned) override;
  platform::Button& CreateButton(const platform::ControlSpec& planned, std::function<void()> click) override;
  void SetLabelFor(platform::Label& label, platform::Control& field) override;
  void SetTabOrder(const std::vector<platform::Control*>& order) override;

  // Shows the window in `showMode` (SW_SHOWNORMAL or SW_SHOWMAXIMIZED).
  void Show(int showMode);
  void HideForMinimize();
  void ShowAfterRestore();

  // A key for the window's keyboard (Tab, arrows between buttons, Enter on a button, Esc,
  // the keypad's decimal key, Ctrl+C for a selected result or, on a button, for all
  // results); true when it was handled here.
  bool HandleKey(const MSG& message);

  // A result label now holds the window's selection: any other one's ends.
  void LabelSelected(TLabel& label);
  // A mouse button went down on `window`: a click anywhere but on the selected result ends
  // its selection.
  void MousePressed(HWND window);

  // Puts a control where its bounds say, in the scrolled client area.
  void PlaceControl(const TControl& control);
  // A control took the focus: it is remembered and scrolled into view.
  void ControlFocused(TControl& control);

 private:
  template <typename Owner>
  friend LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  template <typename Control>
  Control& Adopt(std::unique_ptr<Control> control, const platform::ControlSpec& planned);
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  void ScrollTo(int x, int y);
  void ScrollIntoView(const TControl& control);
  static FocusTarget TargetOf(const TControl* control);
  void FocusControl(TControl& control, FocusEntry entry);
  void FocusNext(const TControl* from, bool forward);
  TControl* ControlOf(HWND window) const;
  // The text of the label of layout row `row`.
  std::string LabelText(std::string_view row) const;

  HWND handle_ = nullptr;
  Win32Measuring measuring_;
  Form1Logic logic_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TControl*> tabOrder_;
  HFONT windowFont_ = nullptr;
  TControl* lastFocused_ = nullptr;
  TLabel* selectedLabel_ = nullptr;
  int scrollX_ = 0;
  int scrollY_ = 0;
  bool layoutLoaded_ = false;
  bool updatingScrollBars_ = false;
};

}  // namespace velmor::win32
