// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: a failure's message with the error icon and one OK button, in the system's
// message font. A long text is shown whole: it wraps at spaces, and inside a word too long
// for a line; a box that would be higher than the screen is made wider instead, and a text
// that still does not fit scrolls.
#pragma once

#include <windows.h>

#include <string>

#include "ui/win32/modal_box.h"

namespace velmor::win32 {

class TErrorBox : public TBox {
 public:
  TErrorBox(const std::wstring& caption, const std::wstring& text, HWND owner);
  ~TErrorBox();

  void ShowModal();

 private:
  class ErrorFieldMeasuring;
  static bool HandleKey(HWND box, const MSG& message);
  // The text's height when its area is `width` pixels wide, as the text control wraps it.
  int TextHeightAt(int width);

  HWND icon_ = nullptr;
  HWND message_ = nullptr;
  HWND ok_ = nullptr;
  HFONT font_ = nullptr;
  std::wstring text_;
  int lineHeight_ = 0;
};

}  // namespace velmor::win32
