// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/error_box.h"

#include <commctrl.h>

#include <algorithm>

#include "core/texts.h"
#include "ui/error_box_layout.h"
#include "ui/message_form.h"
#include "ui/win32/modal_box.h"
#include "ui/win32/t_controls.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/win32_platform.h"

namespace velmor::win32 {
namespace {

constexpr wchar_t kErrorBoxClass[] = L"TErrorBox";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
// The text is a read-only field on the box's background: it wraps inside a word too long for
// a line, and its text can be selected and copied.
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_LEFT;

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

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

// The text as the box's read-only field wraps it, and its width unwrapped as DrawText gives it.
class TErrorBox::ErrorFieldMeasuring : public ErrorTextMeasuring {
 public:
  ErrorFieldMeasuring(TErrorBox& box, HFONT font, const std::wstring& text) : box_(box), font_(font), text_(text) {}
  int NaturalWidth() const override {
    return DrawnTextExtent(font_, text_, 0, DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP).cx;
  }
  int HeightAt(int width) const override { return box_.TextHeightAt(width); }

 private:
  TErrorBox& box_;
  HFONT font_;
  const std::wstring& text_;
};

TErrorBox::TErrorBox(const std::wstring& caption, const std::wstring& text, HWND owner) : text_(text) {
  RegisterBoxClass(kErrorBoxClass, BoxWindowProc<TErrorBox>);
  font_ = CreateMessageFont();
  const Win32BoxMeasuring measuring(font_);
  const Size run = measuring.TextExtent(kAverageRun);
  ErrorBoxMeasures measures;
  measures.averageCharWidth = run.width / static_cast<int>(kAverageRun.size());
  measures.averageCharHeight = run.height;
  measures.icon = Size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
  // The button's size, as the layout will have it.
  const Rect plannedButton = LayOutErrorBox(measures, Size{}).button;

  handle_ = CreateWindowExW(kExtendedStyle, kErrorBoxClass, caption.c_str(), kStyle, 0, 0, 0, 0, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
  icon_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, measures.icon.width, measures.icon.height, handle_,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
  message_ = CreateWindowExW(0, WC_EDITW, L"", kTextStyle, 0, 0, kErrorBoxWrapWidth, 100, handle_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(message_, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(message_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowTextW(message_, WithFieldLineBreaks(text).c_str());
  ok_ = CreateWindowExW(0, WC_BUTTONW, Widen(box_texts::kOk).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                        plannedButton.width, plannedButton.height, handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                        GetModuleHandleW(nullptr), nullptr);
  SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  lineHeight_ = metrics.tmHeight;

  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ErrorTextRoom room;
  room.available = FromRECT(work);
  room.frame = Size{frame.right - frame.left, frame.bottom - frame.top};
  room.chrome = ErrorBoxChrome(measures);
  room.lineHeight = lineHeight_;
  // The field's own scroll bar takes its width from inside the field, which wraps anew.
  const ErrorTextFit fit = FitErrorText(ErrorFieldMeasuring(*this, font_, text), room);
  if (fit.scrolls) {
    SetWindowLongPtrW(message_, GWL_STYLE, kTextStyle | WS_VSCROLL);
    SetWindowPos(message_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  const ErrorBoxGeometry g = LayOutErrorBox(measures, fit.area);
  MoveWindow(icon_, g.icon.left, g.icon.top, g.icon.width, g.icon.height, FALSE);
  MoveWindow(message_, g.text.left, g.text.top, g.text.width, g.text.height, FALSE);
  MoveWindow(ok_, g.button.left, g.button.top, g.button.width, g.button.height, FALSE);

  // Centred in the screen's free area, frame included.
  const Size outer{g.client.width + room.frame.width, g.client.height + room.frame.height};
  const Point at = CentredIn(outer, room.available);
  SetWindowPos(handle_, nullptr, at.x, at.y, outer.width, outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (HMENU menu = GetSystemMenu(handle_, FALSE)) {
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
  }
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
  const int result = ShowModalBox(handle_, ok_, result_, HandleKey);
  handle_ = nullptr;
  return result;
}

bool TErrorBox::HandleKey(HWND box, const MSG& message) {
  auto* errorBox = reinterpret_cast<TErrorBox*>(GetWindowLongPtrW(box, GWLP_USERDATA));
  if (!errorBox || message.message != WM_KEYDOWN) return false;
  // Ctrl+C copies the message, as the system's message boxes do.
  if (message.wParam == 'C' && KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
    CopyToClipboard(box, errorBox->text_);
    return true;
  }
  // A text that scrolls scrolls by page from the keyboard; OK keeps the focus.
  if (message.wParam == VK_NEXT || message.wParam == VK_PRIOR) {
    SendMessageW(errorBox->message_, WM_VSCROLL, message.wParam == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0);
    return true;
  }
  return false;
}


void ShowErrorBox(const std::wstring& caption, const std::wstring& text) {
  TErrorBox box(caption, text, BoxOwner());
  box.ShowModal();
}

}  // namespace velmor::win32
