// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/t_controls.h"

#include <commctrl.h>

#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "ui/layout_rules.h"
#include "ui/win32/t_application.h"
#include "ui/win32/t_form1.h"

namespace velmor::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kCopyCommand = 1;

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

void CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      CopyMemory(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

TControl::TControl(TForm1& form, int id, const wchar_t* windowClass, DWORD style, DWORD extendedStyle)
    : form_(form) {
  handle_ = CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                            0, 0, form.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
  SetWindowSubclass(handle_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TControl::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  form_.PlaceControl(*this);
}

void TControl::SetFont(HFONT font) { SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

bool TControl::HandleMessage(UINT message, WPARAM, LPARAM, LRESULT&) {
  if (message == WM_SETFOCUS) form_.ControlFocused(*this);
  return false;
}

LRESULT CALLBACK TControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  auto* control = reinterpret_cast<TControl*>(data);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, SubclassProc, kSubclassId);
  LRESULT result = 0;
  bool handled = false;
  // The message guard: no failure leaves a window procedure.
  GuardMessage([&] { handled = control->HandleMessage(message, wParam, lParam, result); });
  return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

TLabel::TLabel(TForm1& form, int id, const platform::Measuring& measuring, const FontSpec& font)
    : TControl(form, id, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0),
      measuring_(measuring),
      font_(font) {}

std::string TLabel::Caption() const { return caption_; }

void TLabel::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SetWindowTextW(handle_, os::Wide(caption_).c_str());
  // The label sizes itself to its text; its left edge stays.
  const Size extent = LabelExtent(measuring_, font_, caption_);
  SetBounds(Rect{bounds_.left, bounds_.top, extent.width, extent.height});
}

bool TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CONTEXTMENU && copyable_ && !caption_.empty()) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCopyCommand, os::Wide(window_texts::kCopy).c_str());
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (at.x == -1 && at.y == -1) {
      at = POINT{0, 0};
      ClientToScreen(handle_, &at);
    }
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0,
                                       handle_, nullptr);
    DestroyMenu(menu);
    if (chosen == kCopyCommand) CopyToClipboard(handle_, os::Wide(caption_));
    result = 0;
    return true;
  }
  return TControl::HandleMessage(message, wParam, lParam, result);
}

TEdit::TEdit(TForm1& form, int id)
    : TControl(form, id, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE) {
  // No length limit of its own (the system's default is 32767 characters).
  SendMessageW(handle_, EM_SETLIMITTEXT, 0, 0);
}

std::string TEdit::Text() const { return os::Utf8(WindowText(handle_)); }

void TEdit::SetText(std::string_view text) { SetWindowTextW(handle_, os::Wide(text).c_str()); }

void TEdit::SelectAll() { SendMessageW(handle_, EM_SETSEL, 0, -1); }

bool TEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Enter, Esc and Tab type nothing into a one-line field.
  if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n' || wParam == 27 || wParam == L'\t')) {
    result = 0;
    return true;
  }
  return TControl::HandleMessage(message, wParam, lParam, result);
}

TButton::TButton(TForm1& form, int id, std::function<void()> click)
    : TControl(form, id, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0), click_(std::move(click)) {}

void TButton::SetCaption(std::string_view caption) {
  // No access keys: an "&" is shown as it is.
  std::wstring escaped;
  for (wchar_t c : os::Wide(caption)) {
    if (c == L'&') escaped += L'&';
    escaped += c;
  }
  SetWindowTextW(handle_, escaped.c_str());
}

bool TButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // While a button has the focus it is drawn as the default button.
  if (message == WM_SETFOCUS) SendMessageW(handle_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  if (message == WM_KILLFOCUS) SendMessageW(handle_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  return TControl::HandleMessage(message, wParam, lParam, result);
}

}  // namespace velmor::win32
