// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window on the system's own controls: a label on a static
// control, a single-line edit, a push button. Each knows its bounds in the unscrolled client
// area; the form places it by them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace velmor::win32 {

class TForm1;

class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  HWND Handle() const { return handle_; }
  // The control's id: its row in the layout table, counted from 1.
  int Id() const { return GetDlgCtrlID(handle_); }
  // Left, top, right and bottom in the client area, unscrolled.
  const RECT& Bounds() const { return bounds_; }
  void SetBounds(const RECT& bounds);
  void SetFont(HFONT font);
  HFONT Font() const { return font_; }
  virtual bool TakesFocus() const { return false; }

 protected:
  TControl(TForm1& form, int id, const wchar_t* windowClass, DWORD style, DWORD extendedStyle);
  // The control's own handling of its messages, before the system's.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  TForm1& form_;
  HWND handle_ = nullptr;
  RECT bounds_{};
  HFONT font_ = nullptr;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
};

// A one-line text that sizes itself to its text and never takes the focus.
class TLabel : public TControl {
 public:
  TLabel(TForm1& form, int id);
  std::string Caption() const;
  // Replaces the text and sizes the label to it at once; the same text changes nothing.
  void SetCaption(std::string_view caption);
  // Sizes the label to its text drawn in its font as one line, tabs expanded (an empty text
  // as one space); its left and top stay.
  void AdjustBounds();
  // Offers "Kopieren" on a right click and copies the whole text: for the result texts.
  void MakeCopyable() { copyable_ = true; }

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  std::wstring caption_;
  bool copyable_ = false;
};

// A single-line edit with a sunken border and no length limit of its own.
class TEdit : public TControl {
 public:
  TEdit(TForm1& form, int id);
  std::string Text() const;
  void SetText(std::string_view text);
  void SelectAll();
  bool TakesFocus() const override { return true; }
  // The height an edit takes from its font: the font's line height plus 8 pixels.
  static int HeightForFont(HFONT font);

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// A push button; drawn as the default button while it has the focus.
class TButton : public TControl {
 public:
  TButton(TForm1& form, int id);
  void SetCaption(std::string_view caption);
  bool TakesFocus() const override { return true; }

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// The extent of `text` drawn in `font` as one line with tabs expanded.
SIZE TextExtent(HFONT font, std::wstring_view text);

}  // namespace velmor::win32
