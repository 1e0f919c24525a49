// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/t_application.h"

#include "core/exceptions.h"
#include "core/texts.h"
#include "os/system.h"
#include "os/windows/wide_text.h"
#include "text/number_settings.h"
#include "ui/application_title.h"
#include "ui/failure_display.h"
#include "ui/win32/t_form1.h"
#include "ui/win32/window_procedure.h"

namespace velmor::win32 {

TApplication* Application = nullptr;

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";

}  // namespace

std::wstring ProgramTitle() {
  return os::Wide(TitleOfRunningProgram([](std::u16string_view text) {
    // wchar_t is one UTF-16 code unit on Windows.
    std::wstring lower(reinterpret_cast<const wchar_t*>(text.data()), text.size());
    if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(lower.data()), lower.size());
  }));
}

HICON ProgramIcon(int metricX, int metricY) {
  const auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                                  GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                                  LR_DEFAULTCOLOR | LR_SHARED));
  return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

TApplication::TApplication(platform::Program& program) : program_(program), title_(ProgramTitle()) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure<TApplication>;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
  windowClass.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kApplicationClass;
  if (!RegisterClassExW(&windowClass)) throw Exception(std::string(messages::kWindowClassFailed));

  // Hidden and of no size, at the centre of the screen: it carries the title and the icon and
  // is the taskbar entry; the main window, which it owns, has none of its own.
  handle_ = CreateWindowExW(0, kApplicationClass, title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!handle_) throw Exception(std::string(messages::kWindowClassFailed));
  // The taskbar entry's menu offers only restore, minimise and close.
  TrimSystemMenu(handle_, {SC_MAXIMIZE, SC_SIZE, SC_MOVE});
}

TApplication::~TApplication() { DestroyComponents(); }

std::string TApplication::Title() const { return os::Utf8(title_); }

void TApplication::CreateForm() {
  auto* form = new TForm1(handle_, program_);
  if (!mainForm_) mainForm_ = form;
}

void TApplication::Run() {
  if (mainForm_) {
    // The show mode the starter of the process gave; none counts as SW_SHOWDEFAULT.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const WORD mode = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    if (mode == SW_SHOWMINNOACTIVE) {
      // Only the taskbar entry; restoring it shows the main window.
      ShowWindow(handle_, SW_SHOWMINNOACTIVE);
    } else {
      ShowWindow(handle_, SW_SHOWNA);
      mainForm_->Show(mode == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    }
  }

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (mainForm_ && (message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN ||
                      message.message == WM_MBUTTONDOWN))
      mainForm_->MousePressed(message.hwnd);
    if (IsKeyForMainForm(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool TApplication::IsKeyForMainForm(const MSG& message) {
  if (!mainForm_ || !mainForm_->Handle() || message.message != WM_KEYDOWN) return false;
  const HWND form = mainForm_->Handle();
  if (message.hwnd != form && GetParent(message.hwnd) != form) return false;
  bool handled = false;
  GuardMessage([&] { handled = mainForm_->HandleKey(message); });
  return handled;
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleException() {
  // A window that holds the mouse is told to let go.
  if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  velmor::HandleException(program_.GetBoxes(), Title());
}

void TApplication::DestroyComponents() {
  if (mainForm_) {
    TForm1* form = mainForm_;
    mainForm_ = nullptr;
    delete form;
  }
  if (handle_) {
    const HWND window = handle_;
    handle_ = nullptr;
    DestroyWindow(window);
  }
}

void TApplication::Minimize() {
  if (mainForm_) mainForm_->HideForMinimize();
  ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore() {
  ShowWindow(handle_, SW_RESTORE);
  if (mainForm_) mainForm_->ShowAfterRestore();
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WININICHANGE:
      // A change of the regional settings takes effect for the next number read or shown:
      // the thread takes the user's locale as it now is, and its decimal symbol is read.
      SetThreadLocale(LOCALE_USER_DEFAULT);
      ReadNumberSettings();
      break;
    case WM_QUERYENDSESSION:
      // Closing is always allowed; nothing is asked.
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) program_.Halt(0);
      return 0;
    case WM_CLOSE:
      // Close in the taskbar entry's menu closes the main window, with the same end.
      if (mainForm_) {
        PostMessageW(mainForm_->Handle(), WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_RESTORE:
          Restore();
          return 0;
        case SC_MINIMIZE:
          Minimize();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      // The taskbar entry activated hands the activation on to the main window.
      if (LOWORD(wParam) != WA_INACTIVE && mainForm_ && IsWindowVisible(mainForm_->Handle()) &&
          IsWindowEnabled(mainForm_->Handle()) && !IsIconic(handle_)) {
        SetActiveWindow(mainForm_->Handle());
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace velmor::win32
