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

// Registers (once) a window class for a box, drawn in the button face colour, without icon.
void RegisterBoxClass(const wchar_t* name, WNDPROC procedure);

// Shows `box` modally: the mouse capture is cancelled, every visible and enabled top-level
// window of the program is disabled, and messages are handled until `closed` is set (by OK,
// the close button or Alt+F4). Plain Enter and Esc press OK; with Shift, Ctrl or Alt they do
// nothing. A request to end the program while the box is up closes it and is passed on.
// Afterwards the windows are
// enabled again, the window that was active is activated again, and the box is destroyed.
// `onKey` may take a key message first (Ctrl+C in the error box); it returns true when it did.
using BoxKeyHandler = bool (*)(HWND box, const MSG& message);
void ShowModalBox(HWND box, HWND focus, const bool& closed, BoxKeyHandler onKey = nullptr);

// The window procedure of a box of class Box: OK, the close button and Alt+F4 set its
// closed_, which ends ShowModalBox's loop. The box object comes as
// CreateWindowEx's creation parameter and is kept in the window's user data.
template <typename Box>
LRESULT CALLBACK BoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
  if (auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    switch (message) {
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
          box->closed_ = true;
          return 0;
        }
        break;
      case WM_CLOSE:
        box->closed_ = true;
        return 0;
      case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace velmor::win32
