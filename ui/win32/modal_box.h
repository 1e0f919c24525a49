// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's own boxes share: the system's message font and its measures, the window
// a box belongs to, and the modal loop that runs while a box is up.
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/message_form.h"

namespace velmor::win32 {

// The message font of the system's non-client metrics; the default GUI font when it cannot
// be queried. The caller owns the font (DeleteObject).
HFONT CreateMessageFont();

// The window a box belongs to: the main window while it is shown, else the application's own
// window.
HWND BoxOwner();

// What every box of the program is: a window of a class registered by RegisterBoxClass, made
// with a pointer to its TBox as creation parameter, and the result that ends its modal loop.
// OK, the close button and Alt+F4 set closed_.
class TBox {
 public:
  TBox(const TBox&) = delete;
  TBox& operator=(const TBox&) = delete;
  HWND Handle() const { return handle_; }

 protected:
  TBox() = default;
  ~TBox() = default;
  // The system menu of a box offers only moving and closing.
  void TrimSystemMenu();

  HWND handle_ = nullptr;
  bool closed_ = false;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// Registers (once) the window class `name` for a box: the system's dialog class with the
// box's own window procedure, drawn in the button face colour, without icon.
void RegisterBoxClass(const wchar_t* name);

// Shows `box` modally: the mouse capture is cancelled, every visible and enabled top-level
// window of the program is disabled, and messages are handled until `closed` is set (by OK,
// the close button or Alt+F4). Plain Enter and Esc press OK; with Shift, Ctrl or Alt they do
// nothing. A request to end the program while the box is up closes it and is passed on.
// Afterwards the windows are enabled again, the window that was active is activated again, and the box is destroyed.
// Ctrl+C and Ctrl+Insert copy the box as the system's message boxes do: its caption, `text`
// and its button OK in one block (BoxCopyText). `onKey` may take a key message first (paging
// in the error box); it returns true when it did.
using BoxKeyHandler = bool (*)(HWND box, const MSG& message);
void ShowModalBox(HWND box, HWND focus, const bool& closed, std::wstring_view text, BoxKeyHandler onKey = nullptr);

}  // namespace velmor::win32
