// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: a failure's message with the error icon and one OK button, in the system's
// message font. A long text is shown whole: it wraps at spaces, and inside a word too long
// for a line; a box that would be higher than the screen is made wider instead, and a text
// that still does not fit scrolls.
#pragma once

#include <windows.h>

#include <string>

namespace velmor::win32 {

class TErrorBox {
 public:
  TErrorBox(const std::wstring& caption, const std::wstring& text, HWND owner);
  ~TErrorBox();
  TErrorBox(const TErrorBox&) = delete;
  TErrorBox& operator=(const TErrorBox&) = delete;

  HWND Handle() const { return handle_; }
  int ShowModal();

 private:
  template <typename Box>
  friend LRESULT CALLBACK BoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  class ErrorFieldMeasuring;
  static bool HandleKey(HWND box, const MSG& message);
  // The text's height when its area is `width` pixels wide, as the text control wraps it.
  int TextHeightAt(int width);

  HWND handle_ = nullptr;
  HWND icon_ = nullptr;
  HWND message_ = nullptr;
  HWND ok_ = nullptr;
  HFONT font_ = nullptr;
  std::wstring text_;
  int lineHeight_ = 0;
  int result_ = 0;
};

// Shows `text` with `caption`, modal over all windows of the program; returns when closed.
void ShowErrorBox(const std::wstring& caption, const std::wstring& text);

}  // namespace velmor::win32
