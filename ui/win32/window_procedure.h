// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one window procedure of every window class of the program, and what the classes share
// besides: the state of a key and the trimming of a system menu.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "ui/win32/t_application.h"

namespace velmor::win32 {

// The window procedure of class Owner's windows. The owner object comes as CreateWindowEx's
// creation parameter (a pointer to Owner itself, not to a class derived from it); from
// WM_NCCREATE to WM_NCDESTROY it is kept in the window's user data and its `handle_` holds
// the window. Each message goes to Owner::HandleMessage inside the message guard: a failure
// ends the handling of that one message, with result 0, and is shown. Messages before
// WM_NCCREATE and after WM_NCDESTROY go to the system.
template <typename Owner>
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    if (created) created->handle_ = window;
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  GuardMessage([&] { result = owner->HandleMessage(message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    owner->handle_ = nullptr;
  }
  return result;
}

// Whether `key` (a virtual key) is down as the message being handled was sent.
inline bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Takes the `commands` (SC_SIZE, SC_MOVE, …) out of the window's system menu.
inline void TrimSystemMenu(HWND window, std::initializer_list<UINT> commands) {
  if (HMENU menu = GetSystemMenu(window, FALSE))
    for (UINT command : commands) DeleteMenu(menu, command, MF_BYCOMMAND);
}

}  // namespace velmor::win32
