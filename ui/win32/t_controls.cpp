// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/t_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "ui/layout_rules.h"
#include "ui/win32/t_application.h"
#include "ui/win32/t_form1.h"

namespace velmor::win32 {
namespace {

// Wraps the system's static, edit and button windows in objects that see each message first. A
// message goes through the subclass procedure to the object's virtual handler, and on to the
// system control unless the handler claims it. Objects store their bounds, but the form places the
// windows, since it knows the scroll offset. Focus and selection changes are reported to the form
// too, which drops the selection of one label when another takes over. A label's selection is a
// pair of offsets into its wide text, shared by mouse, menu, copying and painting.
constexpr UINT_PTR kSubclassId = 1;
// Menu ids start at 1 because TrackPopupMenu returns 0 when the menu is dismissed.
constexpr UINT kCopyCommand = 1;
constexpr UINT kSelectAllCommand = 2;

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // The buffer has room for the terminator; the resize cuts it back to the characters copied.
  // "abc" gets 4 units and ends with 3.
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

void CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  // CF_UNICODETEXT needs its terminating null, so "ab" takes 3 units, 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      CopyMemory(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      // Once the clipboard accepts the block, the system owns it; it may be freed here only if it
      // was refused.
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
  // The window keeps a raw pointer to this object, so the object must outlive it; the form's
  // destructor destroys the windows before it clears its controls.
  SetWindowSubclass(handle_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TControl::SetBounds(const Rect& bounds) {
  // Stored first because PlaceControl reads the bounds back. It subtracts the scroll offset: a top
  // of 300 scrolled by 100 puts the window at 200.
  bounds_ = bounds;
  form_.PlaceControl(*this);
}

void TControl::SetFont(HFONT font) { SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

bool TControl::HandleMessage(UINT message, WPARAM, LPARAM, LRESULT&) {
  // The form remembers the control and scrolls it into view. The message still counts as
  // unhandled, so the system control does its own focus work.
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
  // If the handler throws, `handled` is still false and the system's processing takes over.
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
  shown_ = os::Wide(caption_);
  // The offsets index the old text and could lie past the end of a shorter one.
  anchor_ = caret_ = 0;
  SetWindowTextW(handle_, shown_.c_str());
  // The label sizes itself to its text; its left edge stays.
  const Size extent = LabelExtent(measuring_, font_, caption_);
  SetBounds(Rect{bounds_.left, bounds_.top, extent.width, extent.height});
}

void TLabel::SetSelection(int anchor, int caret) {
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  // Only a non-empty selection is reported. The form answers by clearing the other label, which
  // comes back here with equal offsets, so the calls end there.
  if (HasSelection()) form_.LabelSelected(*this);
  InvalidateRect(handle_, nullptr, TRUE);
}

void TLabel::ClearSelection() { SetSelection(0, 0); }

void TLabel::SelectAll() { SetSelection(0, static_cast<int>(shown_.size())); }

void TLabel::CopySelection() const {
  if (!HasSelection()) return;
  // Dragging leftwards puts the caret before the anchor: anchor 7 and caret 3 copy the 4 units
  // from 3.
  const auto [from, to] = std::minmax(anchor_, caret_);
  CopyToClipboard(handle_, shown_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

int TLabel::BoundaryAt(int x) const {
  const int count = static_cast<int>(shown_.size());
  if (count == 0 || x <= 0) return 0;
  std::vector<int> ends(static_cast<std::size_t>(count));
  HDC dc = GetDC(handle_);
  // A fresh DC has the default font; without the label's own, the measured widths would not match
  // the drawn text.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0)));
  SIZE whole{};
  // Fills ends[i] with the width of the text up to and including unit i.
  GetTextExtentExPointW(dc, shown_.c_str(), count, 0, nullptr, ends.data(), &whole);
  SelectObject(dc, old);
  ReleaseDC(handle_, dc);
  // Past the middle of a character the boundary after it is nearer.
  int boundary = 0, left = 0;
  for (int i = 0; i < count; ++i) {
    // With ends 10 and 18, x = 4 is below (0 + 10 + 1) / 2 = 5 and gives boundary 0; x = 5 passes
    // it but is below (10 + 18 + 1) / 2 = 14, giving 1.
    if (x < (left + ends[static_cast<std::size_t>(i)] + 1) / 2) break;
    left = ends[static_cast<std::size_t>(i)];
    boundary = i + 1;
  }
  // A boundary just after a high surrogate would split the pair, so it moves past the low one.
  if (boundary > 0 && boundary < count && IS_HIGH_SURROGATE(shown_[static_cast<std::size_t>(boundary - 1)])) ++boundary;
  return boundary;
}

void TLabel::PaintSelected(HDC dc) const {
  RECT client;
  GetClientRect(handle_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0)));
  const auto [from, to] = std::minmax(anchor_, caret_);
  // The text as the static control draws it, then the selected run over it in the colours
  // of a selection.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  TextOutW(dc, 0, 0, shown_.c_str(), static_cast<int>(shown_.size()));
  SIZE before{}, selected{};
  // The width of the text before the selection is the left edge of the highlighted run.
  GetTextExtentPoint32W(dc, shown_.c_str(), from, &before);
  GetTextExtentPoint32W(dc, shown_.c_str() + from, to - from, &selected);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  const RECT run{before.cx, 0, before.cx + selected.cx, client.bottom};
  ExtTextOutW(dc, before.cx, 0, ETO_OPAQUE, &run, shown_.c_str() + from, static_cast<UINT>(to - from), nullptr);
  SelectObject(dc, old);
}

void TLabel::ShowMenu(LPARAM lParam) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | (HasSelection() ? 0 : MF_GRAYED), kCopyCommand, os::Wide(window_texts::kCopy).c_str());
  AppendMenuW(menu, MF_STRING, kSelectAllCommand, os::Wide(window_texts::kSelectAll).c_str());
  // The casts keep the sign: screen coordinates are negative on a monitor left of or above the
  // primary one.
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // Both are -1 when the menu was asked for from the keyboard; it then opens at the label's top
  // left corner.
  if (at.x == -1 && at.y == -1) {
    at = POINT{0, 0};
    ClientToScreen(handle_, &at);
  }
  const UINT chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, handle_, nullptr);
  DestroyMenu(menu);
  if (chosen == kCopyCommand) CopySelection();
  if (chosen == kSelectAllCommand) SelectAll();
}

bool TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (selectable_ && !shown_.empty()) {
    // Signed, because during a captured drag the mouse may be left of the label; BoundaryAt turns
    // a negative x into 0.
    const int x = static_cast<short>(LOWORD(lParam));
    switch (message) {
      case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        result = TRUE;
        return true;
      case WM_LBUTTONDOWN:
        // A press starts a new selection there; the focus stays where it is.
        selecting_ = true;
        // Capture keeps moves and the release coming here when the mouse leaves the label.
        SetCapture(handle_);
        SetSelection(BoundaryAt(x), BoundaryAt(x));
        // An empty selection is not reported by SetSelection, so this call makes the form clear
        // another label's selection on a mere press.
        form_.LabelSelected(*this);
        result = 0;
        return true;
      case WM_MOUSEMOVE:
        if (selecting_) SetSelection(anchor_, BoundaryAt(x));
        result = 0;
        return true;
      case WM_LBUTTONUP:
        if (selecting_) {
          SetSelection(anchor_, BoundaryAt(x));
          // Cleared before the capture is released, since that sends WM_CAPTURECHANGED to this
          // same handler.
          selecting_ = false;
          ReleaseCapture();
        }
        result = 0;
        return true;
      case WM_CAPTURECHANGED:
        // Also reached when another window takes the capture: the drag ends, but what was selected
        // stays.
        selecting_ = false;
        break;
      case WM_LBUTTONDBLCLK:
        // `selecting_` stays false here, so the release that follows leaves the whole text
        // selected.
        SelectAll();
        result = 0;
        return true;
      case WM_CONTEXTMENU:
        ShowMenu(lParam);
        result = 0;
        return true;
      case WM_PAINT:
        if (HasSelection()) {
          PAINTSTRUCT paint;
          HDC dc = BeginPaint(handle_, &paint);
          PaintSelected(dc);
          EndPaint(handle_, &paint);
          result = 0;
          return true;
        }
        break;
      default:
        break;
    }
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
    // Claimed, because a single-line edit would beep at these characters.
    result = 0;
    return true;
  }
  return TControl::HandleMessage(message, wParam, lParam, result);
}

// A click reaches the handler through the form: the system button sends WM_COMMAND to its parent,
// which finds this object and calls Click.
TButton::TButton(TForm1& form, int id, std::function<void()> click)
    : TControl(form, id, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0), click_(std::move(click)) {}

void TButton::SetCaption(std::string_view caption) {
  // No access keys: an "&" is shown as it is.
  std::wstring escaped;
  for (wchar_t c : os::Wide(caption)) {
    // The button control takes a single "&" as an access key mark and a double one as a literal:
    // "A & B" is set as "A && B".
    if (c == L'&') escaped += L'&';
    escaped += c;
  }
  SetWindowTextW(handle_, escaped.c_str());
}

bool TButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // While a button has the focus it is drawn as the default button.
  if (message == WM_SETFOCUS) SendMessageW(handle_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  if (message == WM_KILLFOCUS) SendMessageW(handle_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  // Focus messages go on to the base as well, so the form still learns which control has the
  // focus.
  return TControl::HandleMessage(message, wParam, lParam, result);
}

}  // namespace velmor::win32
