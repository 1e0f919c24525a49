// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint box: a text and one "OK" button, built for each ShowMessage and destroyed after,
// measured in the system's message font.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/win32/modal_box.h"

namespace velmor::win32 {

class TMessageForm : public TBox {
 public:
  // Built for `text`, hidden, with the application's title as caption, as a box of `owner`.
  TMessageForm(std::wstring_view text, HWND owner);
  ~TMessageForm();

  // Shows the box modally, until OK, the close button, Alt+F4 or a request to end closes it.
  void ShowModal();

 private:

  HWND message_ = nullptr;
  HWND ok_ = nullptr;
  HFONT font_ = nullptr;
  std::wstring text_;
};

}  // namespace velmor::win32
