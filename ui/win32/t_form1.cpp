// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/t_form1.h"

#include <algorithm>
#include <variant>

#include "command/solve_command.h"
#include "core/exceptions.h"
#include "core/messages.h"
#include "text/number_settings.h"
#include "ui/form1_layout.h"
#include "ui/win32/halt.h"
#include "ui/win32/t_application.h"
#include "ui/win32/t_message_form.h"
#include "ui/win32/wide_text.h"

namespace velmor::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
// The face the layout names; where the system has no font of that name, its font mapper
// gives the substitute it keeps for it.
constexpr wchar_t kWindowFontFace[] = L"MS Sans Serif";

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

HFONT CreateWindowFont(int height, bool bold) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  wcscpy_s(font.lfFaceName, kWindowFontFace);
  return CreateFontIndirectW(&font);
}

int ScreenPixelsPerInch() {
  HDC dc = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return pixelsPerInch > 0 ? pixelsPerInch : kDesignPixelsPerInch;
}

// The text height of the character "0" in `font`: the measure that decides whether the
// layout is scaled.
int TextHeightOfZero(HFONT font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, L"0", 1, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cy;
}

// The form's field that receives a control, by the control's name.
using ControlField = std::variant<TLabel* TForm1::*, TEdit* TForm1::*, TButton* TForm1::*>;
struct NamedField {
  std::string_view name;
  ControlField field;
};
const std::array<NamedField, 21> kFields = {{
    {"Label1", &TForm1::Label1},   {"Edit1", &TForm1::Edit1},     {"Label2", &TForm1::Label2},
    {"Label3", &TForm1::Label3},   {"Edit2", &TForm1::Edit2},     {"Label4", &TForm1::Label4},
    {"Label5", &TForm1::Label5},   {"Edit3", &TForm1::Edit3},     {"Label6", &TForm1::Label6},
    {"Label7", &TForm1::Label7},   {"Button1", &TForm1::Button1}, {"Button2", &TForm1::Button2},
    {"Button3", &TForm1::Button3}, {"Label8", &TForm1::Label8},   {"Label9", &TForm1::Label9},
    {"Label10", &TForm1::Label10}, {"Label11", &TForm1::Label11}, {"Label12", &TForm1::Label12},
    {"Label13", &TForm1::Label13}, {"Label14", &TForm1::Label14}, {"Label15", &TForm1::Label15},
}};

}  // namespace

const std::array<TForm1::NamedHandler, 3> TForm1::kClickHandlers = {{
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
}};

TForm1::TForm1(HWND owner) {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw Exception("Fehler beim Erzeugen einer Fensterklasse");

  const auto& outer = form1_layout::kOuterBounds;
  handle_ = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, Widen(form1_layout::kTitle).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, outer.left, outer.top,
                            outer.width, outer.height, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (!handle_) throw Exception("Fehler beim Erzeugen einer Fensterklasse");
  LoadLayout();
  KeepOnScreen();
}

TForm1::~TForm1() {
  if (handle_) {
    const HWND window = handle_;
    ShowWindow(window, SW_HIDE);
    DestroyWindow(window);
    handle_ = nullptr;
  }
  controls_.clear();
  for (HFONT font : fonts_) DeleteObject(font);
}

void TForm1::LoadLayout() {
  // The window font follows the screen's density; where its text height then differs from
  // the design's 13 pixels, every control is scaled by the same ratio.
  const int pixelsPerInch = ScreenPixelsPerInch();
  const HFONT windowFont =
      CreateWindowFont(MulDiv(DesignPixelHeight(WindowFontKind::Window), pixelsPerInch, kDesignPixelsPerInch), false);
  fonts_.push_back(windowFont);
  const int textHeight = TextHeightOfZero(windowFont);
  const bool scaled = textHeight != kDesignTextHeight;
  auto scale = [&](int value) { return scaled ? MulDiv(value, textHeight, kDesignTextHeight) : value; };

  std::vector<std::pair<int, TControl*>> tabStops;
  int id = 0;
  for (const form1_layout::ControlRow& row : form1_layout::kControls) {
    ++id;
    const auto named = std::find_if(kFields.begin(), kFields.end(), [&](const NamedField& f) { return f.name == row.name; });
    // A control the class does not declare means the stored layout does not fit the class.
    if (named == kFields.end()) throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));

    TControl* control = std::visit(
        [&](auto member) -> TControl* {
          using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
          auto made = std::make_unique<Control>(*this, id);
          this->*member = made.get();
          controls_.push_back(std::move(made));
          return controls_.back().get();
        },
        named->field);

    // Edges scaled each on its own; width and height follow from them.
    RECT bounds{scale(row.left), scale(row.top), scale(row.left + row.width), scale(row.top + row.height)};
    // A font of the control's own keeps its design height and grows with the layout only.
    HFONT font = windowFont;
    if (row.font != WindowFontKind::Window) {
      font = CreateWindowFont(scale(DesignPixelHeight(row.font)), true);
      fonts_.push_back(font);
    }
    control->SetFont(font);
    if (dynamic_cast<TEdit*>(control)) bounds.bottom = bounds.top + TEdit::HeightForFont(font);
    control->SetBounds(bounds);

    if (auto* label = dynamic_cast<TLabel*>(control)) {
      label->SetCaption(row.text);
      // Labels size themselves to their text, whatever the table says, and lie under the
      // other controls: a long result runs under the buttons.
      label->AdjustBounds();
      SetWindowPos(label->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      edit->SetText(row.text);
    } else if (auto* button = dynamic_cast<TButton*>(control)) {
      button->SetCaption(row.text);
    }
    if (row.tabOrder != form1_layout::kNoTabStop) tabStops.emplace_back(row.tabOrder, control);
    if (!row.clickHandler.empty()) {
      auto* button = dynamic_cast<TButton*>(control);
      if (!button) throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));
      BindClick(*button, row.clickHandler);
    }
  }
  std::sort(tabStops.begin(), tabStops.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& stop : tabStops) tabOrder_.push_back(stop.second);

  // The results can be copied.
  for (TLabel* result : {Label12, Label13, Label14, Label15}) result->MakeCopyable();

  layoutLoaded_ = true;
  UpdateScrollBars();
}

void TForm1::BindClick(TButton& button, std::string_view handlerName) {
  const auto named = std::find_if(kClickHandlers.begin(), kClickHandlers.end(),
                                  [&](const NamedHandler& h) { return h.name == handlerName; });
  if (named == kClickHandlers.end()) throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));
  clickHandlers_.emplace_back(button.Id(), named->handler);
}

void TForm1::KeepOnScreen() {
  RECT outer;
  GetWindowRect(handle_, &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int width = std::min<int>(outer.right - outer.left, work.right - work.left);
  const int height = std::min<int>(outer.bottom - outer.top, work.bottom - work.top);
  const int left = std::clamp<int>(outer.left, work.left, work.right - width);
  const int top = std::clamp<int>(outer.top, work.top, work.bottom - height);
  if (left != outer.left || top != outer.top || width != outer.right - outer.left ||
      height != outer.bottom - outer.top)
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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

void TForm1::Button1Click(TControl*) {
  const SolveCommandResult result = RunSolveCommand(Edit1->Text(), Edit2->Text(), Edit3->Text(), values_);
  if (result.kind == SolveCommandResult::Kind::Hint) {
    ShowMessage(result.hint);
    Edit1->SetText(command_texts::kErrorMark);
    return;
  }
  Label13->SetCaption(result.x1);
  Label14->SetCaption(result.x2);
  Label15->SetCaption(result.verdict);
  Label12->SetCaption(result.discriminant);
}

void TForm1::Button2Click(TControl*) {
  Edit1->SetText("");
  Edit2->SetText("");
  Edit3->SetText("");
  ResetSolverValues(values_);
  Label12->SetCaption("");
  Label13->SetCaption("");
  Label14->SetCaption("");
  Label15->SetCaption("");
}

void TForm1::Button3Click(TControl*) { Halt(0); }

TControl* TForm1::ControlOf(HWND window) const {
  for (const auto& control : controls_)
    if (control->Handle() == window) return control.get();
  return nullptr;
}

void TForm1::FocusControl(TControl& control, bool byKeyboard) {
  SetFocus(control.Handle());
  // Entered by keyboard, while the left mouse button is up, a field's whole text is selected
  // so that typing replaces it; a click places the caret and selects nothing.
  if (auto* edit = dynamic_cast<TEdit*>(&control); edit && byKeyboard && !KeyDown(VK_LBUTTON)) edit->SelectAll();
}

void TForm1::FocusNext(const TControl* from, bool forward) {
  if (tabOrder_.empty()) return;
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  std::ptrdiff_t index = at == tabOrder_.end() ? (forward ? -1 : 0) : at - tabOrder_.begin();
  index = ((index + (forward ? 1 : -1)) % count + count) % count;
  FocusControl(*tabOrder_[static_cast<std::size_t>(index)], true);
}

bool TForm1::HandleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || !IsWindowEnabled(handle_)) return false;
  TControl* focused = ControlOf(GetFocus());
  const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU);
  const bool onButton = dynamic_cast<TButton*>(focused) != nullptr;
  switch (message.wParam) {
    case VK_TAB:
      // Ctrl+Tab does nothing.
      if (!control && !alt) FocusNext(focused, !shift);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Between buttons the arrows move the focus in tab order; in a field they move the caret.
      if (!onButton) return false;
      FocusNext(focused, message.wParam == VK_RIGHT || message.wParam == VK_DOWN);
      return true;
    case VK_RETURN:
      // Plain Enter clicks the button that has the focus; in a field it runs nothing.
      if (onButton && !shift && !control && !alt)
        SendMessageW(handle_, WM_COMMAND, MAKEWPARAM(focused->Id(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(focused->Handle()));
      return true;
    case VK_ESCAPE:
      return true;
    case VK_DECIMAL:
      // The keypad's decimal key types the user's decimal symbol, whatever the layout sends.
      if (dynamic_cast<TEdit*>(focused) && !control && !alt) {
        SendMessageW(focused->Handle(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(DecimalSeparator)), 0);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TForm1::ControlFocused(TControl& control) {
  lastFocused_ = &control;
  ScrollIntoView(control);
}

void TForm1::PlaceControl(const TControl& control) {
  const RECT& b = control.Bounds();
  SetWindowPos(control.Handle(), nullptr, b.left - scrollX_, b.top - scrollY_, b.right - b.left, b.bottom - b.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (layoutLoaded_) UpdateScrollBars();
}

SIZE TForm1::ScrollRange() const {
  SIZE range{0, 0};
  for (const auto& control : controls_) {
    if (!IsWindowVisible(control->Handle()) && IsWindowVisible(handle_)) continue;
    range.cx = std::max<LONG>(range.cx, control->Bounds().right);
    range.cy = std::max<LONG>(range.cy, control->Bounds().bottom);
  }
  return range;
}

void TForm1::UpdateScrollBars() {
  if (updatingScrollBars_) return;
  updatingScrollBars_ = true;
  const SIZE range = ScrollRange();
  // Showing one bar narrows the client area and may bring the other: settle in a few rounds.
  for (int round = 0; round < 3; ++round) {
    RECT client;
    GetClientRect(handle_, &client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range.cx - 1;
    info.nPage = static_cast<UINT>(client.right);
    info.nPos = scrollX_;
    SetScrollInfo(handle_, SB_HORZ, &info, TRUE);
    info.nMax = range.cy - 1;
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
    case SB_LINEUP: position -= kScrollStep; break;
    case SB_LINEDOWN: position += kScrollStep; break;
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
  const RECT& b = control.Bounds();
  int x = scrollX_, y = scrollY_;
  if (b.right > x + client.right) x = b.right - client.right;
  if (b.left < x) x = b.left;
  if (b.bottom > y + client.bottom) y = b.bottom - client.bottom;
  if (b.top < y) y = b.top;
  ScrollTo(std::max(0, x), std::max(0, y));
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form || form->handle_ != window) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool done = false;
  // The message guard: a failure ends the handling of this one message and is shown.
  if (Application) {
    Application->Guarded([&] {
      result = form->HandleMessage(message, wParam, lParam);
      done = true;
    });
  } else {
    result = form->HandleMessage(message, wParam, lParam);
    done = true;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->handle_ = nullptr;
  }
  return done ? result : 0;
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // While a box is up the window is disabled: a button pressed past the box (a click
      // message sent to it directly) must not start a second command.
      if (HIWORD(wParam) == BN_CLICKED && IsWindowEnabled(handle_)) {
        for (const auto& [id, handler] : clickHandlers_) {
          if (id != LOWORD(wParam)) continue;
          TControl* sender = ControlOf(reinterpret_cast<HWND>(lParam));
          (this->*handler)(sender);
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
        if (target) FocusControl(*target, true);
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
