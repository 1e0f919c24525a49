// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/error_box.h"

#include <commctrl.h>

#include <algorithm>

#include "core/texts.h"
#include "ui/message_form.h"
#include "ui/win32/modal_box.h"
#include "ui/win32/t_controls.h"
#include "os/windows/wide_text.h"
#include "ui/win32/win32_platform.h"
#include "ui/win32/window_procedure.h"

namespace velmor::win32 {
namespace {

constexpr wchar_t kErrorBoxClass[] = L"TErrorBox";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
// The text is a read-only field on the box's background: it wraps inside a word too long for
// a line, and its text can be selected and copied.
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_LEFT;

// A multi-line field shows "\r\n" as a line break.
std::wstring WithFieldLineBreaks(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

}  // namespace

TErrorBox::TErrorBox(const std::wstring& caption, const std::wstring& text, HWND owner) : text_(text) {
  RegisterBoxClass(kErrorBoxClass);
  font_ = CreateMessageFont();
  const Win32BoxMeasuring measuring(font_);
  const Size run = measuring.TextExtent(kAverageRun);
  const SIZE average{run.width / static_cast<int>(kAverageRun.size()), run.height};
  // The margins, the spacing and the button as the hint box has them.
  const int horizontalMargin = MulDiv(8, average.cx, 4);
  const int verticalMargin = MulDiv(8, average.cy, 8);
  const int verticalSpacing = MulDiv(10, average.cy, 8);
  const int buttonWidth = MulDiv(50, average.cx, 4);
  const int buttonHeight = MulDiv(14, average.cy, 8);
  const int iconWidth = GetSystemMetrics(SM_CXICON), iconHeight = GetSystemMetrics(SM_CYICON);

  handle_ = CreateWindowExW(kExtendedStyle, kErrorBoxClass, caption.c_str(), kStyle, 0, 0, 0, 0, owner, nullptr,
                            GetModuleHandleW(nullptr), static_cast<TBox*>(this));
  icon_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, iconWidth, iconHeight, handle_,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
  message_ = CreateWindowExW(0, WC_EDITW, L"", kTextStyle, 0, 0, kWrapWidth, 100, handle_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(message_, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(message_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowTextW(message_, WithFieldLineBreaks(text).c_str());
  ok_ = CreateWindowExW(0, WC_BUTTONW, os::Wide(box_texts::kOk).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                        buttonWidth, buttonHeight, handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                        GetModuleHandleW(nullptr), nullptr);
  SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  lineHeight_ = metrics.tmHeight;

  // The room the screen's free area leaves for the text beside the icon and above the button.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int besideText = 3 * horizontalMargin + iconWidth;
  const int belowText = 2 * verticalMargin + verticalSpacing + buttonHeight;
  const int widest = std::max<int>(1, (work.right - work.left) - (frame.right - frame.left) - besideText);
  const int highest = std::max<int>(lineHeight_, (work.bottom - work.top) - (frame.bottom - frame.top) - belowText);

  // An ordinary text stays on one line up to the wrap width and is wrapped there when longer.
  // A text that would then be higher than the screen gets just as much more width as it
  // needs, up to the screen's; one that is still too high scrolls.
  const SIZE natural = DrawnTextExtent(font_, text, 0, DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP);
  int width = std::min({std::max(static_cast<int>(natural.cx), 1), kWrapWidth, widest});
  if (TextHeightAt(width) > highest) {
    int low = width, high = widest;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (TextHeightAt(middle) > highest)
        low = middle + 1;
      else
        high = middle;
    }
    width = low;
  }
  int height = TextHeightAt(width);
  if (height > highest) {
    SetWindowLongPtrW(message_, GWL_STYLE, kTextStyle | WS_VSCROLL);
    SetWindowPos(message_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    height = highest;
  }
  const int textAreaHeight = std::max(height, iconHeight);
  const int clientWidth = std::max(besideText + width, buttonWidth + 2 * horizontalMargin);
  const int clientHeight = textAreaHeight + belowText;
  MoveWindow(icon_, horizontalMargin, verticalMargin, iconWidth, iconHeight, FALSE);
  MoveWindow(message_, 2 * horizontalMargin + iconWidth, verticalMargin, width, height, FALSE);
  MoveWindow(ok_, (clientWidth - buttonWidth) / 2, verticalMargin + textAreaHeight + verticalSpacing, buttonWidth,
             buttonHeight, FALSE);

  // Centred in the screen's free area, frame included.
  const int outerWidth = clientWidth + (frame.right - frame.left);
  const int outerHeight = clientHeight + (frame.bottom - frame.top);
  SetWindowPos(handle_, nullptr, work.left + (work.right - work.left - outerWidth) / 2,
               work.top + (work.bottom - work.top - outerHeight) / 2, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  TrimSystemMenu();
}

TErrorBox::~TErrorBox() {
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
  DeleteObject(font_);
}

int TErrorBox::TextHeightAt(int width) {
  SetWindowPos(message_, nullptr, 0, 0, width, lineHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto lines = static_cast<int>(SendMessageW(message_, EM_GETLINECOUNT, 0, 0));
  return std::max(1, lines) * lineHeight_;
}

int TErrorBox::ShowModal() {
  // The error sound of the system's message boxes, as the box appears.
  MessageBeep(MB_ICONHAND);
  const int result = ShowModalBox(handle_, ok_, result_, text_, HandleKey);
  handle_ = nullptr;
  return result;
}

bool TErrorBox::HandleKey(HWND box, const MSG& message) {
  auto* errorBox = static_cast<TErrorBox*>(reinterpret_cast<TBox*>(GetWindowLongPtrW(box, GWLP_USERDATA)));
  if (!errorBox || message.message != WM_KEYDOWN) return false;
  // A text that scrolls scrolls by page from the keyboard; OK keeps the focus.
  if (message.wParam == VK_NEXT || message.wParam == VK_PRIOR) {
    SendMessageW(errorBox->message_, WM_VSCROLL, message.wParam == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0);
    return true;
  }
  return false;
}


}  // namespace velmor::win32
