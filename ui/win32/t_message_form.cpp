// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/t_message_form.h"

#include <commctrl.h>

#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "ui/message_form.h"
#include "ui/win32/modal_box.h"
#include "ui/win32/t_application.h"
#include "ui/win32/win32_platform.h"

namespace velmor::win32 {
namespace {

// Builds a modal box around one text and one button. The constructor measures the text in a font
// of its own, lays out the box from the result, then creates the window, its two children and
// their font settings in that order. ShowModal runs the box and gives up the handle, so the
// destructor destroys a window only if that step was not reached.
constexpr wchar_t kMessageFormClass[] = L"TMessageForm";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A dialog frame, and no icon in the caption.
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

}  // namespace

TMessageForm::TMessageForm(std::wstring_view text, HWND owner) : text_(text) {
  RegisterBoxClass(kMessageFormClass);
  font_ = CreateMessageFont();

  // What frame and caption add to the client area.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
  // Adjusting an empty rectangle moves its left and top below zero, so the differences are the
  // full extra size: {-3, -22, 3, 3} gives 6 by 25.
  const Size frameSize{frame.right - frame.left, frame.bottom - frame.top};
  const MessageFormGeometry g = LayOutMessageForm(
      MeasureMessageForm(Win32BoxMeasuring(font_), os::Utf8(text),
                         Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, frameSize));

  const std::wstring caption = Application ? os::Wide(Application->Title()) : ProgramTitle();
  // The creation parameter passes through a void pointer, so it has to be exactly the TBox pointer
  // that the window procedure casts back to.
  handle_ = CreateWindowExW(kExtendedStyle, kMessageFormClass, caption.c_str(), kStyle, g.outerTopLeft.x,
                            g.outerTopLeft.y, g.client.width + frameSize.width, g.client.height + frameSize.height,
                            owner, nullptr, GetModuleHandleW(nullptr), static_cast<TBox*>(this));
  message_ = CreateWindowExW(0, WC_STATICW, std::wstring(text).c_str(),
                             WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, g.label.left, g.label.top,
                             g.label.width, g.label.height, handle_, nullptr, GetModuleHandleW(nullptr), nullptr);
  ok_ = CreateWindowExW(0, WC_BUTTONW, os::Wide(box_texts::kOk).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, g.button.left,
                        g.button.top, g.button.width, g.button.height, handle_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  TrimSystemMenu();
}

TMessageForm::~TMessageForm() {
  // The window goes before the font, because its controls use font_ without owning it.
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
  DeleteObject(font_);
}

void TMessageForm::ShowModal() {
  ShowModalBox(handle_, ok_, closed_, text_);
  handle_ = nullptr;
}


}  // namespace velmor::win32
