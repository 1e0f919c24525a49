// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/error_box.h"

#include <commctrl.h>

#include <algorithm>

#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "ui/error_box_layout.h"
#include "ui/message_form.h"
#include "ui/win32/modal_box.h"
#include "ui/win32/t_controls.h"
#include "ui/win32/win32_platform.h"
#include "ui/win32/window_procedure.h"

namespace velmor::win32 {
namespace {

constexpr wchar_t kErrorBoxClass[] = L"TErrorBox";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
// A long text is a read-only field on the box's background: it wraps inside a word too long
// for a line, scrolls, and its text can be selected and copied.
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_LEFT;
// A text that fits is a static text, drawn as DrawText draws it with this format.
constexpr DWORD kStaticTextStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
constexpr UINT kStaticTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP;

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
  RegisterBoxClass(kErrorBoxClass);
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
                            GetModuleHandleW(nullptr), static_cast<TBox*>(this));
  icon_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, measures.icon.width, measures.icon.height, handle_,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
  message_ = CreateWindowExW(0, WC_EDITW, L"", kTextStyle, 0, 0, kErrorBoxWrapWidth, 100, handle_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(message_, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(message_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowTextW(message_, WithFieldLineBreaks(text).c_str());
  ok_ = CreateWindowExW(0, WC_BUTTONW, os::Wide(box_texts::kOk).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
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
  // A text that neither scrolls nor holds a word too long for its line is shown as a static
  // text, which assistive technology reads as the dialog's text, as in the system's message
  // boxes; a long text stays in the field, whose wrapping and scrolling it needs.
  const SIZE drawn = DrawnTextExtent(font_, text, fit.area.width, kStaticTextFormat);
  if (!fit.scrolls && drawn.cx <= fit.area.width && drawn.cy <= fit.area.height) {
    DestroyWindow(message_);
    message_ = CreateWindowExW(0, WC_STATICW, text.c_str(), kStaticTextStyle, 0, 0, fit.area.width,
                               fit.area.height, handle_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Just after the icon, before the button, as the system's boxes order them.
    SetWindowPos(message_, icon_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  const ErrorBoxGeometry g = LayOutErrorBox(measures, fit.area);
  MoveWindow(icon_, g.icon.left, g.icon.top, g.icon.width, g.icon.height, FALSE);
  MoveWindow(message_, g.text.left, g.text.top, g.text.width, g.text.height, FALSE);
  MoveWindow(ok_, g.button.left, g.button.top, g.button.width, g.button.height, FALSE);

  // Centred in the screen's free area, frame included.
  const Size outer{g.client.width + room.frame.width, g.client.height + room.frame.height};
  const Point at = CentredIn(outer, room.available);
  SetWindowPos(handle_, nullptr, at.x, at.y, outer.width, outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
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

void TErrorBox::ShowModal() {
  // The error sound of the system's message boxes, as the box appears.
  MessageBeep(MB_ICONHAND);
  ShowModalBox(handle_, ok_, closed_, text_, HandleKey);
  handle_ = nullptr;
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
