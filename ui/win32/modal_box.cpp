// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/modal_box.h"

#include <vector>

#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "ui/copy_text.h"

#include "ui/win32/t_application.h"
#include "ui/win32/t_controls.h"
#include "ui/win32/t_form1.h"
#include "ui/win32/window_procedure.h"

namespace velmor::win32 {
namespace {

// The system dialog class's own window procedure, which every box passes on to.
WNDPROC dialogProcedure = nullptr;

// Windows that are already disabled are left out, so closing the box does not enable what
// something else had disabled, such as an outer box's loop.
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

void RegisterBoxClass(const wchar_t* name) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) return;
  // A class made from the system's dialog class, whose own procedure handles what the box's
  // does not: the system, and assistive technology with it, takes the box for a dialog
  // (RealGetWindowClass names the dialog class), whose static texts a screen reader reads
  // when it appears, as with the system's message boxes.
  windowClass = WNDCLASSEXW{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(nullptr, WC_DIALOG, &windowClass)) {
    dialogProcedure = windowClass.lpfnWndProc;
  } else {
    windowClass = WNDCLASSEXW{};
    windowClass.cbSize = sizeof windowClass;
  }
  windowClass.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  windowClass.lpfnWndProc = WindowProcedure<TBox>;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = nullptr;
  windowClass.hIconSm = nullptr;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

void TBox::TrimSystemMenu() { win32::TrimSystemMenu(handle_, {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}); }

LRESULT TBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        closed_ = true;
        return 0;
      }
      break;
    case WM_CLOSE:
      closed_ = true;
      return 0;
    default:
      break;
  }
  return dialogProcedure ? CallWindowProcW(dialogProcedure, handle_, message, wParam, lParam)
                         : DefWindowProcW(handle_, message, wParam, lParam);
}

namespace {

// Ctrl+C or Ctrl+Insert, without Alt or Shift.
bool IsCopyKey(const MSG& message) {
  return message.message == WM_KEYDOWN && (message.wParam == 'C' || message.wParam == VK_INSERT) &&
         KeyDown(VK_CONTROL) && !KeyDown(VK_MENU) && !KeyDown(VK_SHIFT);
}

std::wstring WindowCaption(HWND window) {
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
  return caption;
}

}  // namespace

void ShowModalBox(HWND box, HWND focus, const bool& closed, std::wstring_view text, BoxKeyHandler onKey) {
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
    if (forBox && IsCopyKey(message)) {
      CopyToClipboard(box, os::Wide(BoxCopyText(os::Utf8(WindowCaption(box)), os::Utf8(text), {box_texts::kOk})));
      continue;
    }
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
