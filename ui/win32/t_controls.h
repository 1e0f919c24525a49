// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window on the system's own controls: a label on a static
// control, a single-line edit, a push button. Each knows its bounds in the unscrolled client
// area, and its id is its row in the layout table, counted from 1.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "ui/geometry.h"
#include "ui/platform.h"
#include "ui/window_fonts.h"

namespace velmor::win32 {

class TForm1;

class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  HWND Handle() const { return handle_; }
  int Id() const { return GetDlgCtrlID(handle_); }
  // In the client area, unscrolled.
  const Rect& Bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  void SetFont(HFONT font);

 protected:
  TControl(TForm1& form, int id, const wchar_t* windowClass, DWORD style, DWORD extendedStyle);
  // The control's own handling of its messages, before the system's; true when handled.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  TForm1& form_;
  HWND handle_ = nullptr;
  Rect bounds_{};

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
};

// A one-line text that sizes itself to its text and never takes the focus. A selectable one
// (a result) lets the mouse select its text, as a field does, while the focus stays where it
// is; its window copies the selection on Ctrl+C, and its menu offers "Kopieren" and
// "Alles auswählen".
class TLabel : public TControl, public platform::Label {
 public:
  TLabel(TForm1& form, int id, const platform::Measuring& measuring, const FontSpec& font);
  std::string Caption() const override;
  // A new text ends the selection.
  void SetCaption(std::string_view caption) override;
  void MakeSelectable() { selectable_ = true; }

  bool HasSelection() const { return anchor_ != caret_; }
  void ClearSelection();
  void SelectAll();
  // Puts the selected text on the clipboard; nothing when nothing is selected.
  void CopySelection() const;

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // The boundary between two characters nearest to `x` in the label (a surrogate pair is
  // never split).
  int BoundaryAt(int x) const;
  void SetSelection(int anchor, int caret);
  void PaintSelected(HDC dc) const;
  void ShowMenu(LPARAM at);

  const platform::Measuring& measuring_;
  FontSpec font_;
  std::string caption_;
  std::wstring shown_;  // the caption as the control holds it
  bool selectable_ = false;
  bool selecting_ = false;  // the left button went down on it and is still held
  int anchor_ = 0, caret_ = 0;  // the selection, in UTF-16 units of `shown_`
};

// A single-line edit with a sunken border and no length limit of its own.
class TEdit : public TControl, public platform::Edit {
 public:
  TEdit(TForm1& form, int id);
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void SelectAll();

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// A push button, drawn as the default button while it has the focus.
class TButton : public TControl, public platform::Button {
 public:
  TButton(TForm1& form, int id, std::function<void()> click);
  void SetCaption(std::string_view caption) override;
  // Runs the click handler it was made with.
  void Click() const { click_(); }

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  std::function<void()> click_;
};

// Puts `text` on the clipboard.
void CopyToClipboard(HWND owner, const std::wstring& text);

}  // namespace velmor::win32
