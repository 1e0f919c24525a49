// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/t_form1.h"

#include <algorithm>

#include "core/exceptions.h"
#include "core/texts.h"
#include "os/windows/wide_text.h"
#include "text/number_settings.h"
#include "ui/copy_text.h"
#include "ui/form1_layout.h"
#include "ui/layout_rules.h"
#include "ui/screen_placement.h"
#include "ui/win32/t_application.h"
#include "ui/win32/window_procedure.h"
#include "ui/window_keys.h"

namespace velmor::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"TForm1";

// The id of the control made for `planned`: its row in the layout table, counted from 1.
int ControlId(const platform::ControlSpec& planned) {
  return static_cast<int>(planned.row - form1_layout::kControls.data()) + 1;
}

}  // namespace

TForm1::TForm1(HWND owner, platform::Program& program) : logic_(program) {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProcedure<TForm1>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw Exception(std::string(messages::kWindowClassFailed));

  handle_ = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL |
                            WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                            nullptr, GetModuleHandleW(nullptr), this);
  if (!handle_) throw Exception(std::string(messages::kWindowClassFailed));
  logic_.LoadLayout(*this, measuring_);
  layoutLoaded_ = true;
  UpdateScrollBars();
}

TForm1::~TForm1() {
  if (handle_) {
    const HWND window = handle_;
    ShowWindow(window, SW_HIDE);
    DestroyWindow(window);
    handle_ = nullptr;
  }
  controls_.clear();
}

void TForm1::SetTitle(std::string_view title) { SetWindowTextW(handle_, os::Wide(title).c_str()); }

void TForm1::SetOuterBounds(const Rect& design) {
  // The program is aware of the system's pixels per inch (its manifest), so the system does
  // not enlarge it: on a scaled screen the window grows itself by the density's ratio, as
  // the system enlarges a window unaware of the density, and keeps its controls in view, but
  // drawn sharp at the screen's own density. (Unaware, it would be enlarged as a bitmap, its
  // icons and lines blurred, and under wine not at all.)
  const Rect bounds = ScaleOuterBounds(design, measuring_.PixelsPerInch());
  // Kept on the screen: moved, never resized, into the work area of its monitor.
  const RECT wanted = ToRECT(bounds);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  Point at = bounds.TopLeft();
  if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTOPRIMARY), &monitor))
    at = KeepInside(bounds, FromRECT(monitor.rcWork));
  SetWindowPos(handle_, nullptr, at.x, at.y, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::SetFont(const FontSpec& font) {
  windowFont_ = WindowFonts().Get(font);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), FALSE);
}

template <typename Control>
Control& TForm1::Adopt(std::unique_ptr<Control> control, const platform::ControlSpec& planned) {
  Control& made = *control;
  made.SetFont(planned.ownFont || !windowFont_ ? WindowFonts().Get(planned.font) : windowFont_);
  made.SetBounds(planned.bounds);
  controls_.push_back(std::move(control));
  return made;
}

platform::Label& TForm1::CreateLabel(const platform::ControlSpec& planned) {
  TLabel& label = Adopt(std::make_unique<TLabel>(*this, ControlId(planned), measuring_, planned.font), planned);
  label.SetCaption(planned.row->text);
  if (planned.row->selectable) label.MakeSelectable();
  // Labels lie under the other controls: a long result runs under the buttons.
  SetWindowPos(label.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return label;
}

platform::Edit& TForm1::CreateEdit(const platform::ControlSpec& planned) {
  TEdit& edit = Adopt(std::make_unique<TEdit>(*this, ControlId(planned)), planned);
  edit.SetText(planned.row->text);
  return edit;
}

platform::Button& TForm1::CreateButton(const platform::ControlSpec& planned, std::function<void()> click) {
  TButton& button = Adopt(std::make_unique<TButton>(*this, ControlId(planned), std::move(click)), planned);
  button.SetCaption(planned.row->text);
  return button;
}

void TForm1::SetLabelFor(platform::Label& label, platform::Control& field) {
  // Assistive technology names a field by the static text just before it in the z-order: the
  // caption goes there. Captions overlap no other control, so the painting stays the same.
  auto* caption = dynamic_cast<TControl*>(&label);
  auto* target = dynamic_cast<TControl*>(&field);
  if (!caption || !target) return;
  const HWND before = GetWindow(target->Handle(), GW_HWNDPREV);
  SetWindowPos(caption->Handle(), before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm1::SetTabOrder(const std::vector<platform::Control*>& order) {
  tabOrder_.clear();
  for (platform::Control* control : order)
    if (auto* own = dynamic_cast<TControl*>(control)) tabOrder_.push_back(own);
}

void TForm1::Show(int showMode) {
  ShowWindow(handle_, showMode);
  UpdateWindow(handle_);
}

void TForm1::HideForMinimize() { ShowWindow(handle_, SW_HIDE); }

void TForm1::ShowAfterRestore() {
  // Started minimised, the window was never shown: it now comes in its normal state.
  ShowWindow(handle_, IsZoomed(handle_) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  SetForegroundWindow(handle_);
}

TControl* TForm1::ControlOf(HWND window) const {
  for (const auto& control : controls_)
    if (control->Handle() == window) return control.get();
  return nullptr;
}

FocusTarget TForm1::TargetOf(const TControl* control) {
  if (dynamic_cast<const TEdit*>(control)) return FocusTarget::Field;
  if (dynamic_cast<const TButton*>(control)) return FocusTarget::Button;
  return FocusTarget::Other;
}

void TForm1::FocusControl(TControl& control, FocusEntry entry) {
  SetFocus(control.Handle());
  const WindowEvent entered = WindowEvent::FocusEntered(TargetOf(&control), entry, KeyDown(VK_LBUTTON));
  if (DecideWindowAction(entered) == WindowAction::SelectAll)
    if (auto* edit = dynamic_cast<TEdit*>(&control)) edit->SelectAll();
}

void TForm1::FocusNext(const TControl* from, bool forward) {
  if (tabOrder_.empty()) return;
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  std::ptrdiff_t index = at == tabOrder_.end() ? (forward ? -1 : 0) : at - tabOrder_.begin();
  index = ((index + (forward ? 1 : -1)) % count + count) % count;
  FocusControl(*tabOrder_[static_cast<std::size_t>(index)], FocusEntry::Keyboard);
}

void TForm1::LabelSelected(TLabel& label) {
  if (selectedLabel_ && selectedLabel_ != &label) selectedLabel_->ClearSelection();
  selectedLabel_ = &label;
}

void TForm1::MousePressed(HWND window) {
  if (selectedLabel_ && window != selectedLabel_->Handle() && (window == handle_ || GetParent(window) == handle_))
    selectedLabel_->ClearSelection();
}

std::string TForm1::LabelText(std::string_view row) const {
  const form1_layout::ControlRow* found = form1_layout::FindRow(row);
  if (!found) return {};
  const int id = static_cast<int>(found - form1_layout::kControls.data()) + 1;
  const auto* label = dynamic_cast<const TLabel*>(ControlOf(GetDlgItem(handle_, id)));
  return label ? label->Caption() : std::string();
}

bool TForm1::HandleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || !IsWindowEnabled(handle_)) return false;
  const bool copyKey = (message.wParam == 'C' || message.wParam == VK_INSERT) && KeyDown(VK_CONTROL) &&
                       !KeyDown(VK_SHIFT) && !KeyDown(VK_MENU);
  // A selected result takes Ctrl+C wherever the focus is; any other key but a modifier ends
  // the selection and goes on as usual.
  if (selectedLabel_ && selectedLabel_->HasSelection()) {
    if (copyKey) {
      selectedLabel_->CopySelection();
      return true;
    }
    if (message.wParam != VK_SHIFT && message.wParam != VK_CONTROL && message.wParam != VK_MENU)
      selectedLabel_->ClearSelection();
  }
  // On a button, where there is nothing else to copy, Ctrl+C copies the results: the
  // keyboard's way to them.
  if (copyKey && dynamic_cast<TButton*>(ControlOf(GetFocus()))) {
    const std::string results = ResultsCopyText({{LabelText("Label8"), LabelText("Label12")},
                                                 {LabelText("Label9"), LabelText("Label13")},
                                                 {LabelText("Label10"), LabelText("Label14")},
                                                 {LabelText("Label11"), LabelText("Label15")}});
    if (!results.empty()) CopyToClipboard(handle_, os::Wide(results));
    return true;
  }
  WindowKey key = WindowKey::Other;
  switch (message.wParam) {
    case VK_TAB: key = WindowKey::Tab; break;
    case VK_RETURN: key = WindowKey::Enter; break;
    case VK_ESCAPE: key = WindowKey::Escape; break;
    case VK_LEFT: key = WindowKey::Left; break;
    case VK_RIGHT: key = WindowKey::Right; break;
    case VK_UP: key = WindowKey::Up; break;
    case VK_DOWN: key = WindowKey::Down; break;
    case VK_DECIMAL: key = WindowKey::KeypadDecimal; break;
    // Typing keys are left to the controls: Alt+letter arrives as a system key, not here.
    default: return false;
  }
  TControl* focused = ControlOf(GetFocus());
  KeyModifiers modifiers;
  modifiers.shift = KeyDown(VK_SHIFT);
  modifiers.control = KeyDown(VK_CONTROL);
  modifiers.alt = KeyDown(VK_MENU);
  // The Windows key is the system's own; it is not reported.
  switch (DecideWindowAction(WindowEvent::KeyPress(TargetOf(focused), key, modifiers))) {
    case WindowAction::FocusNext:
      FocusNext(focused, true);
      return true;
    case WindowAction::FocusPrevious:
      FocusNext(focused, false);
      return true;
    case WindowAction::Click:
      SendMessageW(handle_, WM_COMMAND, MAKEWPARAM(focused->Id(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(focused->Handle()));
      return true;
    case WindowAction::TypeDecimalSymbol:
      // Typed as a character, whatever the layout sends.
      SendMessageW(focused->Handle(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(DecimalSeparator)), 0);
      return true;
    case WindowAction::Nothing:
      return true;
    default:
      // The field's own Up and Down already move the caret like Left and Right.
      return false;
  }
}

void TForm1::ControlFocused(TControl& control) {
  lastFocused_ = &control;
  ScrollIntoView(control);
}

void TForm1::PlaceControl(const TControl& control) {
  const Rect& b = control.Bounds();
  SetWindowPos(control.Handle(), nullptr, b.left - scrollX_, b.top - scrollY_, b.width, b.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (layoutLoaded_) UpdateScrollBars();
}

void TForm1::UpdateScrollBars() {
  if (updatingScrollBars_) return;
  updatingScrollBars_ = true;
  std::vector<Rect> visible;
  for (const auto& control : controls_)
    if (IsWindowVisible(control->Handle()) || !IsWindowVisible(handle_)) visible.push_back(control->Bounds());
  const Size range = ScrollRange(visible);
  // Showing one bar narrows the client area and may bring the other: settle in a few rounds.
  for (int round = 0; round < 3; ++round) {
    RECT client;
    GetClientRect(handle_, &client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range.width - 1;
    info.nPage = static_cast<UINT>(client.right);
    info.nPos = scrollX_;
    SetScrollInfo(handle_, SB_HORZ, &info, TRUE);
    info.nMax = range.height - 1;
    info.nPage = static_cast<UINT>(client.bottom);
    info.nPos = scrollY_;
    SetScrollInfo(handle_, SB_VERT, &info, TRUE);
  }
  // The system keeps the position within the new range.
  ScrollTo(GetScrollPos(handle_, SB_HORZ), GetScrollPos(handle_, SB_VERT));
  updatingScrollBars_ = false;
}

void TForm1::ScrollTo(int x, int y) {
  if (x == scrollX_ && y == scrollY_) return;
  const int dx = scrollX_ - x, dy = scrollY_ - y;
  scrollX_ = x;
  scrollY_ = y;
  SetScrollPos(handle_, SB_HORZ, x, TRUE);
  SetScrollPos(handle_, SB_VERT, y, TRUE);
  ScrollWindowEx(handle_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TForm1::Scroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(handle_, bar, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP: position -= form1_layout::kScrollStep; break;
    case SB_LINEDOWN: position += form1_layout::kScrollStep; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  const int highest = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, 0, highest);
  if (bar == SB_HORZ)
    ScrollTo(position, scrollY_);
  else
    ScrollTo(scrollX_, position);
}

void TForm1::ScrollIntoView(const TControl& control) {
  RECT client;
  GetClientRect(handle_, &client);
  const Rect& b = control.Bounds();
  int x = scrollX_, y = scrollY_;
  if (b.Right() > x + client.right) x = b.Right() - client.right;
  if (b.left < x) x = b.left;
  if (b.Bottom() > y + client.bottom) y = b.Bottom() - client.bottom;
  if (b.top < y) y = b.top;
  ScrollTo(std::max(0, x), std::max(0, y));
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // While a box is up the window is disabled: a button pressed past the box (a click
      // message sent to it directly) must not start a second command.
      if (HIWORD(wParam) == BN_CLICKED && IsWindowEnabled(handle_)) {
        if (auto* button = dynamic_cast<TButton*>(ControlOf(reinterpret_cast<HWND>(lParam)))) {
          button->Click();
          return 0;
        }
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (TControl* focused = ControlOf(GetFocus())) lastFocused_ = focused;
      } else if (!HIWORD(wParam)) {
        // First activation: the first control in tab order; later ones: the one that had it.
        TControl* target = lastFocused_ ? lastFocused_ : (tabOrder_.empty() ? nullptr : tabOrder_.front());
        if (target) FocusControl(*target, FocusEntry::WindowActivated);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (lastFocused_) SetFocus(lastFocused_->Handle());
      return 0;
    case WM_SIZE:
      if (layoutLoaded_) UpdateScrollBars();
      break;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_SYSCOMMAND:
      // Minimising the window minimises the whole program to its taskbar entry.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && Application) {
        Application->Minimize();
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing ends the program without a question.
      if (Application) Application->Terminate();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace velmor::win32
