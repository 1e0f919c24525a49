// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/modal_box.h"

#include <vector>

#include "ui/win32/t_application.h"
#include "ui/win32/t_form1.h"

namespace velmor::win32 {
namespace {

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

HFONT CreateMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    if (HFONT font = CreateFontIndirectW(&metrics.lfMessageFont)) return font;
  LOGFONTW fallback{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
  return CreateFontIndirectW(&fallback);
}

HWND BoxOwner() {
  if (!Application) return nullptr;
  if (TForm1* form = Application->MainForm(); form && form->Handle() && IsWindowVisible(form->Handle()))
    return form->Handle();
  return Application->Handle();
}

void RegisterBoxClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) return;
  windowClass = WNDCLASSEXW{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

void ShowModalBox(HWND box, HWND focus, const bool& closed, BoxKeyHandler onKey) {
  if (HWND capture = GetCapture()) {
    SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
  const HWND active = GetActiveWindow();
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  std::erase(disabled, box);
  for (HWND window : disabled) EnableWindow(window, FALSE);

  ShowWindow(box, SW_SHOWNORMAL);
  SetForegroundWindow(box);
  SetFocus(focus);

  MSG message;
  while (!closed) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // A request to end the program closes the box and is passed on to the main loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    const bool forBox = message.hwnd == box || GetParent(message.hwnd) == box;
    if (forBox && onKey && onKey(box, message)) continue;
    if (forBox && message.message == WM_KEYDOWN) {
      if (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) {
        const BoxKey key = message.wParam == VK_RETURN ? BoxKey::Enter : BoxKey::Escape;
        if (PressesOk(key, KeyDown(VK_SHIFT), KeyDown(VK_CONTROL), KeyDown(VK_MENU)))
          SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        continue;
      }
      // One button only: Tab has nowhere to go.
      if (message.wParam == VK_TAB) continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  const bool wasActive = GetActiveWindow() == box;
  for (HWND window : disabled)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  ShowWindow(box, SW_HIDE);
  if (wasActive && active && IsWindow(active)) SetActiveWindow(active);
  DestroyWindow(box);
}

}  // namespace velmor::win32
