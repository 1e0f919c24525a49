// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the desktop sessions (tests/desktop/sessions.tsv) on velmor.exe, as a second program
// on the same desktop would: it finds the main window and the boxes, types into the fields
// with WM_SETTEXT, presses buttons with BM_CLICK, reads texts with WM_GETTEXT and closes the
// boxes by their button or by Esc. Besides the sessions it checks what only the native window
// has: the window's outer bounds, every control's rectangle against the layout table, the
// keyboard (tab order, arrows between buttons, selection on entry by keyboard and none on a
// click), long texts counted in characters, the start show modes and the ways to end.
//
//   velmor_win32_driver.exe VELMOR_EXE SESSIONS_TSV DECIMAL_SYMBOL
//   velmor_win32_driver.exe --start-and-end VELMOR_EXE
//   velmor_win32_driver.exe --layout VELMOR_EXE
//
// DECIMAL_SYMBOL is what the locale the driver runs in must give ("," under German
// settings); velmor.exe inherits that locale. --start-and-end only starts the program, sees
// its window "Quadratische Gleichung" shown and ends it by "Ende" (for an installed copy).
// --layout checks the layout alone, at whatever pixels per inch the screen has: every control
// inside the client area, no text clipped, the boxes in proportion (the runs at 96, 120, 144
// and 192 pixels per inch).
// Exit code 0 when everything passed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/texts.h"
#include "ui/form1_layout.h"
#include "ui/message_form.h"
#include "ui/window_fonts.h"

namespace {

using namespace std::chrono_literals;
// The default limit of WaitFor and the limit of WaitForEnd. A condition that holds earlier ends
// the wait at once, so a longer limit costs time only when a check fails.
constexpr auto kStepTimeout = 10s;
// A program's first start in a new wine prefix loads and sets up the display driver and the
// fonts: on a busy machine that alone can take longer than a step.
constexpr auto kStartTimeout = 90s;
// At this text height CheckLayout takes the table's numbers as they stand. At another height each
// edge is scaled by it: with a height of 16, an edge at 100 is expected at 100 * 16 / 13, rounded
// to 123.
constexpr int kDesignTextHeight = 13;
constexpr int kDesignPixelsPerInch = 96;
const std::wstring kBoxCaption = L"velmor";  // the title made from the file name velmor.exe
const wchar_t kMainClass[] = L"TForm1";
const wchar_t kHintClass[] = L"TMessageForm";
const wchar_t kErrorClass[] = L"TErrorBox";
// A second top-level window beside the main one. The start checks minimize, restore and close the
// program through it, as the taskbar entry would.
const wchar_t kApplicationClass[] = L"TApplication";

// Thrown when the program does not behave as expected. The session loop catches this type to put
// the step's number in front. Faults in the table itself are plain runtime_errors and stop the
// driver before a session starts.
struct StepFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The first conversion call, without a buffer, only returns the length needed; the second one
// fills the string. As the length is passed explicitly, no terminating null is counted. Empty text
// returns early because the conversion function treats a length of 0 as an error.
std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n, nullptr, nullptr);
  return narrow;
}

// A text for a failure message: long texts are cut.
std::string Show(const std::wstring& text) {
  std::string narrow = Narrow(text);
  // The limit is measured in UTF-8 bytes, the number printed is the length in UTF-16 units: 4061
  // times "x" shows the first 60 and then "…(4061 units)".
  if (narrow.size() > 80) narrow = narrow.substr(0, 60) + "…(" + std::to_string(text.size()) + " units)";
  return "'" + narrow + "'";
}

// The condition is tested before the clock, so one that already holds passes without a pause.
// Conditions may store what they found for the caller, and may throw to give up before the
// deadline. The failure text is built only on timeout, so it describes the screen at that moment
// and not at the start of the wait.
void WaitFor(const std::function<bool()>& condition, const std::function<std::string()>& describe,
             std::chrono::steady_clock::duration timeout = kStepTimeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw StepFailure(describe());
    std::this_thread::sleep_for(20ms);
  }
}

std::wstring ClassOf(HWND window) {
  // The buffer starts empty, so a window that has gone in the meantime gives an empty name, which
  // matches none of the classes compared here.
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

// The text of a window of the other program, read from it each time.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  // WM_GETTEXT is used because GetWindowText does not read the text of a control in another
  // process. The timeout turns a hanging program into a failed step instead of a hanging driver.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length))
    throw StepFailure("the program does not answer WM_GETTEXTLENGTH");
  // WM_GETTEXT counts the terminating null in the buffer size, hence one unit more than the
  // length. Afterwards the string is cut to the units really copied, which drops the null and
  // allows for a text that became shorter between the two messages.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                      &copied);
  text.resize(copied);
  return text;
}

std::vector<HWND> TopLevelWindowsOf(DWORD process, const wchar_t* windowClass) {
  struct Search {
    DWORD process;
    const wchar_t* windowClass;
    std::vector<HWND> found;
  } search{process, windowClass, {}};
  // The callback can carry only one LPARAM, so the wanted process, the class and the result list
  // travel together in Search. It returns TRUE for every window to keep the enumeration going;
  // hidden windows are found as well, and callers that care test visibility themselves.
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && ClassOf(window) == s->windowClass) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  // Walks the direct children in z-order from the top; children of children are not visited.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  return children;
}

RECT ClientRectOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // A RECT is two points, so mapping two points from the screen (nullptr) converts both corners
  // into the parent's client coordinates, the ones the layout table uses.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// --- the program -------------------------------------------------------------------------

class Program {
 public:
  // The show mode is passed on only together with withShowMode, because Windows ignores
  // wShowWindow unless the flag is set. The two defaults give a plain start without any wish for a
  // show mode.
  Program(const std::wstring& path, WORD showMode = SW_SHOWDEFAULT, bool withShowMode = false) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (withShowMode) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = showMode;
    }
    // The path is quoted so that one with spaces stays a single argument, and it is held in a
    // string of its own because CreateProcessW needs a command line it may write to.
    std::wstring command = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
      throw StepFailure("cannot start " + Narrow(path));
    // The window is there once the program's loop runs: then it answers messages.
    WaitFor([&] { return (main_ = MainWindow()) != nullptr && ApplicationWindow() && IsWindowVisible(ApplicationWindow()); },
            [] { return std::string("the program's windows did not come"); }, kStartTimeout);
    // WM_NULL does nothing in the receiver; the call returns when the window's thread has got
    // round to handling messages. A timeout is not a failure here, as the next step that needs an
    // answer reports it.
    DWORD_PTR ignored;
    SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
  }
  // A program that is still running, for instance after a failed check, is ended by force so that
  // it does not stay on the desktop and take the focus from the next one. The second wait lets it
  // go completely; the process handle is closed only afterwards because both waits use it.
  ~Program() {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  // The object owns two handles and closes them in its destructor; a copy would close them a
  // second time.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  HWND Main() const { return main_; }
  // Searches anew on each call, which the constructor needs while the window is still to come.
  // Main() returns the handle kept from that search.
  HWND MainWindow() const {
    const auto found = TopLevelWindowsOf(info_.dwProcessId, kMainClass);
    return found.empty() ? nullptr : found.front();
  }
  HWND ApplicationWindow() const {
    const auto found = TopLevelWindowsOf(info_.dwProcessId, kApplicationClass);
    return found.empty() ? nullptr : found.front();
  }

  // The control of the layout row named `name`: its id is its row, counted from 1.
  HWND Control(std::string_view name) const {
    for (std::size_t i = 0; i < velmor::form1_layout::kControls.size(); ++i)
      if (velmor::form1_layout::kControls[i].name == name) return GetDlgItem(main_, static_cast<int>(i) + 1);
    // Only a name that is not in the table throws. A name in the table whose control the window
    // lacks gives a null handle, which CheckLayout reports as missing for the row itself.
    throw StepFailure("no control " + std::string(name) + " in the layout");
  }
  // Compares the whole caption exactly and returns the first match. Each button's text is read
  // from the program during the search, so a program that does not answer fails here too.
  HWND Button(const std::wstring& caption) const {
    for (HWND child : ChildrenOf(main_))
      if (ClassOf(child) == L"Button" && TextOf(child) == caption) return child;
    throw StepFailure("no button " + Show(caption));
  }

  std::vector<HWND> OpenBoxes() const {
    // The class "#32770" is that of the system's own dialogs and message boxes. Counting it makes
    // a standard box visible to the steps, where CheckBox then rejects it by its kind instead of
    // the driver overlooking it.
    std::vector<HWND> boxes;
    for (const wchar_t* kind : {kHintClass, kErrorClass, L"#32770"})
      for (HWND box : TopLevelWindowsOf(info_.dwProcessId, kind))
        if (IsWindowVisible(box)) boxes.push_back(box);
    return boxes;
  }

  bool Ended() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }
  DWORD WaitForEnd() const {
    // Dividing the durations gives a plain count of milliseconds, 10s / 1ms = 10000. The open
    // process handle keeps the exit code readable after the process has gone.
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(kStepTimeout / 1ms)) != WAIT_OBJECT_0)
      throw StepFailure("the program is still running");
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

  std::vector<std::wstring> FieldTexts() const {
    // The order is that of the table: the first three fields of a "screen" step are compared with
    // this list position by position, the next four with ResultTexts.
    return {TextOf(Control("Edit1")), TextOf(Control("Edit2")), TextOf(Control("Edit3"))};
  }
  std::vector<std::wstring> ResultTexts() const {
    return {TextOf(Control("Label12")), TextOf(Control("Label13")), TextOf(Control("Label14")), TextOf(Control("Label15"))};
  }
  // Used in failure messages and read live from the program. If the program does not answer,
  // TextOf throws from here and its message is reported in place of the one being built.
  std::string DescribeScreen() const {
    std::string out = "fields";
    for (const auto& t : FieldTexts()) out += " " + Show(t);
    out += ", results";
    for (const auto& t : ResultTexts()) out += " " + Show(t);
    for (HWND box : OpenBoxes()) out += ", box " + Narrow(ClassOf(box)) + " " + Show(TextOf(box));
    return out;
  }

 private:
  PROCESS_INFORMATION info_{};
  HWND main_ = nullptr;
};

// A box of the program as the driver reads it.
struct Box {
  // This and the buttons are handles in the other program and are of use only while the box is
  // open. The texts are copies and stay readable after it has closed.
  HWND handle = nullptr;
  std::wstring kind;      // window class: TMessageForm (hint), TErrorBox (error)
  std::wstring caption;
  std::wstring text;
  bool icon = false;
  std::vector<HWND> buttons;
};

Box ReadBox(HWND handle) {
  Box box;
  box.handle = handle;
  box.kind = ClassOf(handle);
  box.caption = TextOf(handle);
  for (HWND child : ChildrenOf(handle)) {
    const std::wstring kind = ClassOf(child);
    // Icon and message can both be of the class Static, so the type bits of the style tell them
    // apart. An Edit counts as the message as well. With several text children the last one in
    // z-order would win.
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if (kind == L"Button") {
      box.buttons.push_back(child);
    } else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
      box.icon = true;
    } else if (kind == L"Static" || kind == L"Edit") {
      box.text = TextOf(child);
    }
  }
  // A multi-line field keeps a line break as "\r\n".
  for (std::size_t at; (at = box.text.find(L"\r\n")) != std::wstring::npos;) box.text.erase(at, 1);
  return box;
}

Box WaitForBox(const Program& program) {
  // Filled by the condition itself, so the box read below is the one from the look that found
  // exactly one. Two open boxes do not satisfy the wait and end in the timeout.
  std::vector<HWND> boxes;
  WaitFor([&] { return (boxes = program.OpenBoxes()).size() == 1; },
          [&] { return "expected one box; screen: " + program.DescribeScreen(); });
  return ReadBox(boxes.front());
}

void CheckBox(const Box& box, const std::wstring& kind, const std::wstring& text) {
  // The kind alone decides whether an icon is due: an error box must have one, a hint box must
  // not. In the condition below the number of buttons is tested before the first one is read, so a
  // box without buttons fails cleanly instead of reaching into an empty list.
  const bool error = kind == kErrorClass;
  if (box.kind != kind || box.caption != kBoxCaption || box.text != text || box.icon != error || box.buttons.size() != 1 ||
      TextOf(box.buttons.front()) != L"OK")
    throw StepFailure("expected the " + std::string(error ? "error" : "hint") + " box '" + Narrow(kBoxCaption) +
                      "' saying " + Show(text) + (error ? " with the error icon" : " without icon") +
                      " and one button OK; saw " + Narrow(box.kind) + " '" + Narrow(box.caption) + "' saying " +
                      Show(box.text) + (box.icon ? " with an icon" : " without icon") + " and " +
                      std::to_string(box.buttons.size()) + " button(s)");
}

// The hint box's geometry as the formulas give it from the system's message font: client
// size, the text's and the button's rectangles, the box centred on the screen.
void CheckHintBoxGeometry(const Box& box) {
  // Windows recognizes the version of this structure by cbSize, so it has to be set before the
  // call.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  const std::wstring run = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE average{};
  GetTextExtentPoint32W(dc, run.c_str(), static_cast<int>(run.size()), &average);
  // With DT_CALCRECT nothing is drawn. The text is wrapped at half the screen width, 960 on a
  // screen 1920 wide, and the rectangle comes back with the width and the height the wrapped text
  // needs.
  RECT wrapped{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &wrapped,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  // The previous font goes back in before the new one is deleted, since a font must not be deleted
  // while it is selected into a device context.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);

  RECT outer, client;
  GetWindowRect(box.handle, &outer);
  GetClientRect(box.handle, &client);
  velmor::MessageFormMeasures measures;
  // A whole-number division over the 52 letters: a run 340 wide gives 340 / 52 = 6. The rounding
  // down matters, as the box's measures are built on this unit.
  measures.averageCharWidth = average.cx / static_cast<int>(run.size());
  measures.averageCharHeight = average.cy;
  measures.text = velmor::Size{wrapped.right, wrapped.bottom};
  measures.screen = velmor::Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The frame is taken from the open box, outer size less client size, so borders and title bar of
  // the current desktop theme go into the expected position instead of being checked themselves.
  measures.frame = velmor::Size{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
  const velmor::MessageFormGeometry g = velmor::LayOutMessageForm(measures);
  auto rect = [](const velmor::Rect& r) { return RECT{r.left, r.top, r.Right(), r.Bottom()}; };
  // Deviations are collected and thrown together, so that one run shows all of them.
  std::string failures;
  if (client.right != g.client.width || client.bottom != g.client.height)
    failures += " client " + std::to_string(client.right) + "x" + std::to_string(client.bottom) + ", expected " +
                std::to_string(g.client.width) + "x" + std::to_string(g.client.height) + ";";
  if (outer.left != g.outerTopLeft.x || outer.top != g.outerTopLeft.y)
    failures += " at " + std::to_string(outer.left) + "," + std::to_string(outer.top) + ", expected " +
                std::to_string(g.outerTopLeft.x) + "," + std::to_string(g.outerTopLeft.y) + ";";
  for (HWND child : ChildrenOf(box.handle)) {
    const RECT actual = ClientRectOf(child);
    // A child that is not a button is compared with the label's rectangle; an additional child
    // would therefore be reported for its position.
    const RECT expected = rect(ClassOf(child) == L"Button" ? g.button : g.label);
    if (!EqualRect(&actual, &expected))
      failures += " " + Narrow(ClassOf(child)) + " at " + Describe(actual) + ", expected " + Describe(expected) + ";";
  }
  if (!failures.empty()) throw StepFailure("hint box geometry:" + failures);
}

void PressAndSettle(HWND button) {
  // Posted, not sent: a sent click would return only when the button's handler does, and a handler
  // that opens a modal box returns only when that box is closed.
  PostMessageW(button, BM_CLICK, 0, 0);
  // A message sent after the posted click is handled after it: then the click is done with.
  DWORD_PTR ignored;
  SendMessageTimeoutW(GetParent(button), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
  std::this_thread::sleep_for(100ms);
}

// Expects a box that CheckBox has passed, so that there is a first button. The word "Esc" selects
// the key; any other word in the table means a click on the button.
void CloseBox(const Program& program, const Box& box, const std::string& how) {
  if (how == "Esc") {
    PostMessageW(box.buttons.front(), WM_KEYDOWN, VK_ESCAPE, 1);
    // The key data has to look like a real release: repeat count 1, with the two top bits set for
    // "was down before" and "is being released". The key press above carries only the repeat
    // count.
    PostMessageW(box.buttons.front(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
  } else {
    PostMessageW(box.buttons.front(), BM_CLICK, 0, 0);
  }
  WaitFor([&] { return program.OpenBoxes().empty(); }, [&] { return "the box did not close by " + how; });
}

// --- the session table -------------------------------------------------------------------

struct Step {
  // Once ReadSessions has accepted a step, its kind is known, the number of its fields fits that
  // kind and the placeholders are replaced. RunStep and its helpers index the fields without
  // testing again.
  std::string kind;
  std::vector<std::wstring> fields;
};
struct Session {
  std::string name;
  std::vector<Step> steps;
};

// Empty fields are kept, since they stand for an empty text on the screen: "a", tab, tab, "b"
// gives "a", "" and "b". There is at least one part even for an empty line. In the last round tab
// is npos, and substr stops at the end of the line by itself.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

std::vector<Session> ReadSessions(const std::wstring& path, wchar_t separator) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Narrow(path));
  // The symbol that is not the decimal symbol of this run, so one table can hold input with the
  // wrong symbol for either locale.
  const std::wstring other = separator == L',' ? L"." : L",";
  // {.} and {other}, then the program's texts by name, innermost first ({name|argument}
  // puts the argument in place of the text's "%s").
  auto text = [&](const std::string& field) {
    std::wstring t = Widen(field);
    // Three characters are replaced by one: under a comma locale "1{.}5" becomes "1,5". This has
    // to come before the named texts, as "{.}" would otherwise be looked up as a name.
    for (std::size_t at; (at = t.find(L"{.}")) != std::wstring::npos;) t.replace(at, 3, 1, separator);
    for (std::size_t at; (at = t.find(L"{other}")) != std::wstring::npos;) t.replace(at, 7, other);
    for (std::size_t close; (close = t.find(L'}')) != std::wstring::npos;) {
      // The first closing brace and the last opening brace before it enclose an innermost
      // placeholder. In "{outer|{inner}}" the first round replaces {inner}, the second finds
      // {outer|...} with the finished argument. The search starts from the front again each time,
      // so placeholders inside an inserted text are replaced too. A closing brace without an
      // opening one ends the replacing and stays in the text.
      const std::size_t open = t.rfind(L'{', close);
      if (open == std::wstring::npos) break;
      const std::wstring inner = t.substr(open + 1, close - open - 1);
      const std::size_t bar = inner.find(L'|');
      // Without a bar the position is npos and the whole inner part is the name.
      const std::string name = Narrow(inner.substr(0, bar));
      const auto named = std::find_if(velmor::texts::kAll.begin(), velmor::texts::kAll.end(),
                                      [&](const velmor::texts::NamedText& row) { return row.name == name; });
      if (named == velmor::texts::kAll.end()) throw std::runtime_error(Narrow(path) + ": no text " + name);
      std::wstring value = Widen(std::string(named->text));
      if (bar != std::wstring::npos) {
        // Only the first "%s" receives the argument; for a text without one the argument is
        // dropped.
        const std::size_t at = value.find(L"%s");
        if (at != std::wstring::npos) value.replace(at, 2, inner.substr(bar + 1));
      }
      t.replace(open, close - open + 1, value);
    }
    return t;
  };
  std::vector<Session> sessions;
  std::string line;
  // Counts comments and blank lines as well, so that the number in an error message is the line an
  // editor shows.
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The file is opened in binary mode, so a Windows line end leaves its "\r" here; it would
    // otherwise become part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts = SplitTabs(line);
    const std::string kind = parts.front();
    parts.erase(parts.begin());
    if (kind == "session") {
      // A session line without a name throws from at(), which ends the driver like any other fault
      // in the table.
      sessions.push_back({Narrow(text(parts.at(0))), {}});
      continue;
    }
    // The fields in order: "type" has the three inputs, "solve" the four results, "screen" the
    // inputs and then the results; "hint" and "error" have the box's text, the way to close it and
    // the captions to press while it is open. A new kind needs a row here and a branch in RunStep.
    static const std::vector<std::pair<std::string, std::size_t>> kFieldCounts = {
        {"type", 3}, {"solve", 4}, {"screen", 7}, {"hint", 3}, {"error", 3}, {"tree", 0}, {"new", 0}, {"end", 0}};
    const auto known = std::find_if(kFieldCounts.begin(), kFieldCounts.end(), [&](const auto& k) { return k.first == kind; });
    // The unknown kind is tested first, because the count can be read only from a row that was
    // found. A step before the first session is refused as well, as there would be no session to
    // append it to.
    if (known == kFieldCounts.end() || parts.size() != known->second || sessions.empty())
      throw std::runtime_error(Narrow(path) + ":" + std::to_string(number) + ": no step '" + kind + "' with " +
                               std::to_string(parts.size()) + " fields");
    Step step{kind, {}};
    for (const std::string& part : parts) step.fields.push_back(text(part));
    sessions.back().steps.push_back(std::move(step));
  }
  return sessions;
}

// --- checks of the native window ---------------------------------------------------------

HFONT LayoutFont(int height, bool bold) {
  // The minus sign asks for the height of the characters themselves, without the font's internal
  // leading. The caller owns the font and has to delete it.
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                     L"MS Sans Serif");
}

struct Measured {
  SIZE text;     // one line, tabs expanded, an empty text as one space
  int lineHeight;
};

Measured Measure(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  // Without the space an empty text would measure as nothing, while an empty label is expected to
  // keep the size of one blank.
  const std::wstring shown = text.empty() ? L" " : text;
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Restoring the old font leaves the measured one unselected, so the caller may delete it at
  // once.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {SIZE{r.right - r.left, r.bottom - r.top}, static_cast<int>(metrics.tmHeight)};
}

// The outer bounds and every control's rectangle, from the layout table and the fonts'
// measures as the window takes them: the window font scaled by the screen's pixels per inch,
// every edge scaled by the text height of "0" over 13 when that differs, edits as high as
// their font's line plus 8, labels as large as their text.
int ScreenPixelsPerInch() {
  HDC dc = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return pixelsPerInch;
}

// The height of "0" in the window font at the screen's pixels per inch: the layout's ratio
// is this over 13.
int WindowTextHeight() {
  const HFONT windowFont = LayoutFont(MulDiv(11, ScreenPixelsPerInch(), kDesignPixelsPerInch), false);
  const int textHeight = Measure(windowFont, L"0").text.cy;
  DeleteObject(windowFont);
  return textHeight;
}

void CheckLayout(const Program& program) {
  const int pixelsPerInch = ScreenPixelsPerInch();
  const HFONT windowFont = LayoutFont(MulDiv(11, pixelsPerInch, kDesignPixelsPerInch), false);
  const int textHeight = Measure(windowFont, L"0").text.cy;
  auto scale = [&](int v) { return textHeight == kDesignTextHeight ? v : MulDiv(v, textHeight, kDesignTextHeight); };

  // The window grows whole with the density: position and size by pixels per inch / 96,
  // then moved (not resized) into the work area where it would reach past it.
  RECT outer;
  GetWindowRect(program.Main(), &outer);
  const auto& o = velmor::form1_layout::kOuterBounds;
  auto grow = [&](int v) { return MulDiv(v, pixelsPerInch, kDesignPixelsPerInch); };
  const int width = grow(o.width), height = grow(o.height);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = std::max<int>(work.left, std::min<int>(grow(o.left), work.right - width));
  const int top = std::max<int>(work.top, std::min<int>(grow(o.top), work.bottom - height));
  const RECT expectedOuter{left, top, left + width, top + height};
  if (!EqualRect(&outer, &expectedOuter))
    throw StepFailure("outer bounds " + Describe(outer) + ", expected " + Describe(expectedOuter));
  wchar_t title[64] = L"";
  GetWindowTextW(program.Main(), title, 64);
  if (Narrow(title) != velmor::form1_layout::kTitle) throw StepFailure("title " + Show(title));

  std::string failures;
  // A control that took the focus is scrolled into view: every control then lies moved by
  // the same scroll offset, never beyond the unscrolled origin.
  std::optional<POINT> offset;
  int id = 0;
  for (const auto& row : velmor::form1_layout::kControls) {
    ++id;
    HWND control = GetDlgItem(program.Main(), id);
    if (!control) {
      failures += " " + std::string(row.name) + " missing;";
      continue;
    }
    RECT expected{scale(row.left), scale(row.top), scale(row.left + row.width), scale(row.top + row.height)};
    HFONT font = windowFont;
    if (row.font != velmor::WindowFontKind::Window)
      font = LayoutFont(scale(velmor::DesignPixelHeight(row.font)), true);
    const std::wstring kind = ClassOf(control);
    if (kind == L"Edit") {
      expected.bottom = expected.top + Measure(font, L"").lineHeight + 8;
    } else if (kind == L"Static") {
      const SIZE text = Measure(font, TextOf(control)).text;
      expected.right = expected.left + text.cx;
      expected.bottom = expected.top + text.cy;
    }
    if (font != windowFont) DeleteObject(font);
    RECT actual = ClientRectOf(control);
    if (!offset) offset = POINT{expected.left - actual.left, expected.top - actual.top};
    OffsetRect(&actual, offset->x, offset->y);
    if (!EqualRect(&actual, &expected))
      failures += " " + std::string(row.name) + " at " + Describe(actual) + ", expected " + Describe(expected) + ";";
    const std::wstring expectedKind = row.tabOrder == velmor::form1_layout::kNoTabStop ? L"Static"
                                      : row.clickHandler.empty()                        ? L"Edit"
                                                                                        : L"Button";
    if (kind != expectedKind) failures += " " + std::string(row.name) + " is a " + Narrow(kind) + ";";
  }
  DeleteObject(windowFont);
  // Assistive technology names a field by the static text just before it in the z-order.
  for (const auto& caption : velmor::form1_layout::kCaptions)
    if (GetWindow(program.Control(caption.field), GW_HWNDPREV) != program.Control(caption.label))
      failures += " " + std::string(caption.label) + " is not just before " + std::string(caption.field) + ";";
  if (offset && (offset->x < 0 || offset->y < 0))
    failures += " scrolled before the origin by " + std::to_string(offset->x) + "," + std::to_string(offset->y) + ";";
  // Unscrolled, nothing is moved.
  if (offset && (offset->x != 0 || offset->y != 0) &&
      !(GetWindowLongPtrW(program.Main(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))
    failures += " moved by " + std::to_string(offset->x) + "," + std::to_string(offset->y) + " without a scroll bar;";
  if (!failures.empty()) throw StepFailure("layout (text height of \"0\": " + std::to_string(textHeight) + "):" + failures);
}

// --- keyboard, by real key presses --------------------------------------------------------

HWND FocusOf(const Program& program) {
  // GetFocus tells only about the caller's own thread, so the focus is asked from the thread that
  // owns the main window. If the query fails, the zeroed structure gives a null handle, which
  // NameOf calls "nothing".
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(program.Main(), nullptr), &info);
  return info.hwndFocus;
}

// Presses the modifiers, then the key, and releases them all in one batch, so that no other input
// falls in between. Shift+Tab becomes Shift down, Tab down, Tab up, Shift up. The input goes to
// whatever window is in the foreground, so the program has to be there first.
void Keys(std::initializer_list<WORD> down, WORD key) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD k, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD k : down) add(k, false);
  add(key, false);
  add(key, true);
  for (WORD k : down) add(k, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // SendInput returns before the program has handled the keys; the pause gives it time to do so.
  std::this_thread::sleep_for(150ms);
}

std::string NameOf(const Program& program, HWND control) {
  const int id = GetDlgCtrlID(control);
  // Controls of other windows can have the same small ids, so an id counts as a layout row only
  // directly under the main window. Id 1 is row 0.
  if (GetParent(control) == program.Main() && id >= 1 && id <= static_cast<int>(velmor::form1_layout::kControls.size()))
    return std::string(velmor::form1_layout::kControls[static_cast<std::size_t>(id - 1)].name);
  return control ? Narrow(ClassOf(control)) : "nothing";
}

void ExpectFocus(const Program& program, std::string_view name, const std::string& after) {
  // Moving the focus takes the program some time, hence the wait. Where the focus is meant to
  // stay, the first look already passes, and it is the pause in Keys that gives a wrong move time
  // to show.
  WaitFor([&] { return FocusOf(program) == program.Control(name); },
          [&] { return "after " + after + " the focus should be in " + std::string(name) + ", is in " + NameOf(program, FocusOf(program)); });
}

std::pair<DWORD, DWORD> SelectionOf(HWND edit) {
  DWORD start = 0, end = 0;
  DWORD_PTR result;
  // The answer packs both positions into one value, start in the low word and end in the high
  // word. Equal positions mean a caret without a selection.
  SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_NORMAL, 5000, &result);
  start = LOWORD(result);
  end = HIWORD(result);
  return {start, end};
}

std::wstring ClipboardText();
void SetClipboardText(const std::wstring& text);

// The left button pressed at `from` and released at `to` (screen pixels), as a hand moves it.
void Drag(POINT from, POINT to) {
  auto button = [](DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof input);
  };
  SetCursorPos(from.x, from.y);
  std::this_thread::sleep_for(100ms);
  button(MOUSEEVENTF_LEFTDOWN);
  std::this_thread::sleep_for(100ms);
  for (int step = 1; step <= 4; ++step) {
    SetCursorPos(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    std::this_thread::sleep_for(50ms);
  }
  button(MOUSEEVENTF_LEFTUP);
  std::this_thread::sleep_for(150ms);
}

// A result is selected with the mouse and copied with Ctrl+C while the focus stays in the
// field; any other key ends the selection; on a button Ctrl+C copies all results.
void CheckResultCopy(const std::wstring& path) {
  Program program(path);
  SetForegroundWindow(program.Main());
  WaitFor([&] { return GetForegroundWindow() == program.Main(); }, [] { return std::string("the window did not come to the front"); });
  ExpectFocus(program, "Edit1", "the start");
  for (const auto& [field, text] : {std::pair{"Edit1", L"1"}, std::pair{"Edit2", L"-3"}, std::pair{"Edit3", L"2"}})
    SendMessageW(program.Control(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  PostMessageW(program.Button(L"Lösung"), BM_CLICK, 0, 0);
  WaitFor([&] { return !TextOf(program.Control("Label15")).empty(); }, [&] { return "no results; " + program.DescribeScreen(); });
  // The click left the focus on Lösung; back into the first field.
  for (int i = 0; i < 3; ++i) Keys({VK_SHIFT}, VK_TAB);
  ExpectFocus(program, "Edit1", "three Shift+Tabs");

  const HWND result = program.Control("Label12");
  const std::wstring whole = TextOf(result);
  RECT r;
  GetWindowRect(result, &r);
  const int middle = (r.top + r.bottom) / 2;
  // The whole text, dragged from its left edge to past its end.
  SetClipboardText(L"before");
  Drag({r.left + 1, middle}, {r.right + 30, middle});
  Keys({VK_CONTROL}, 'C');
  WaitFor([&] { return ClipboardText() == whole; },
          [&] { return "Ctrl+C after selecting " + Show(whole) + " copied " + Show(ClipboardText()); });
  ExpectFocus(program, "Edit1", "selecting a result");
  // Half of it: a shorter start of the text.
  SetClipboardText(L"before");
  Drag({r.left + 1, middle}, {(r.left + r.right) / 2, middle});
  Keys({VK_CONTROL}, 'C');
  WaitFor([&] {
    const std::wstring copied = ClipboardText();
    return !copied.empty() && copied != L"before" && copied.size() < whole.size() && whole.starts_with(copied);
  }, [&] { return "Ctrl+C after selecting half of " + Show(whole) + " copied " + Show(ClipboardText()); });
  // Another key ends the selection: Ctrl+C then is the field's, which has nothing selected.
  SetClipboardText(L"before");
  Keys({}, VK_END);
  Keys({VK_CONTROL}, 'C');
  std::this_thread::sleep_for(200ms);
  if (ClipboardText() != L"before") throw StepFailure("after End the selection still copied " + Show(ClipboardText()));

  // From the keyboard: on a button Ctrl+C copies every result shown, with its caption.
  for (int i = 0; i < 3; ++i) Keys({}, VK_TAB);
  ExpectFocus(program, "Button1", "three Tabs");
  std::wstring expected;
  for (const auto& [caption, value] : {std::pair{"Label8", "Label12"}, std::pair{"Label9", "Label13"},
                                       std::pair{"Label10", "Label14"}, std::pair{"Label11", "Label15"}})
    expected += TextOf(program.Control(caption)) + L" " + TextOf(program.Control(value)) + L"\r\n";
  Keys({VK_CONTROL}, 'C');
  WaitFor([&] { return ClipboardText() == expected; },
          [&] { return "Ctrl+C on Lösung copied " + Show(ClipboardText()) + ", expected " + Show(expected); });
  ExpectFocus(program, "Button1", "Ctrl+C on the button");
  PostMessageW(program.Button(L"Ende"), BM_CLICK, 0, 0);
  program.WaitForEnd();
}

void CheckKeyboard(const std::wstring& path, wchar_t separator) {
  Program program(path);
  SetForegroundWindow(program.Main());
  // Key presses sent before the window is in the foreground would land in another program.
  WaitFor([&] { return GetForegroundWindow() == program.Main(); }, [] { return std::string("the window did not come to the front"); });
  ExpectFocus(program, "Edit1", "the start");
  // Ends with Edit1 again: Tab on the last button has to wrap round to the first field.
  const char* order[] = {"Edit2", "Edit3", "Button1", "Button2", "Button3", "Edit1"};
  for (const char* name : order) {
    Keys({}, VK_TAB);
    ExpectFocus(program, name, "Tab");
  }
  // The keypad's decimal key types the decimal symbol; Alt+letter types nothing.
  Keys({}, VK_DECIMAL);
  Keys({VK_MENU}, 'A');
  // One comparison covers both keys: a missing or wrong decimal symbol makes the text differ, and
  // so does a letter typed by Alt+A.
  WaitFor([&] { return TextOf(program.Control("Edit1")) == std::wstring(1, separator); },
          [&] { return "the keypad's decimal key and Alt+A in Edit1 gave " + Show(TextOf(program.Control("Edit1"))); });
  // WM_SETTEXT is sent, not posted, here and elsewhere: Windows carries the text into the other
  // process only for the duration of a sent message.
  SendMessageW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  Keys({VK_SHIFT}, VK_TAB);
  ExpectFocus(program, "Button3", "Shift+Tab from Edit1");
  Keys({VK_CONTROL}, VK_TAB);
  ExpectFocus(program, "Button3", "Ctrl+Tab");
  // On a button, Down and Right go on in tab order and Up and Left go back. From the last button
  // the way leads round to Edit1.
  Keys({}, VK_DOWN);
  ExpectFocus(program, "Edit1", "Down on Button3");
  // In a field the arrows move the caret, not the focus.
  Keys({}, VK_DOWN);
  ExpectFocus(program, "Edit1", "Down in Edit1");
  Keys({VK_SHIFT}, VK_TAB);
  Keys({}, VK_RIGHT);
  ExpectFocus(program, "Edit1", "Right on Button3");
  for (int i = 0; i < 3; ++i) Keys({}, VK_TAB);
  ExpectFocus(program, "Button1", "three Tabs");
  Keys({}, VK_UP);
  ExpectFocus(program, "Edit3", "Up on Button1");
  Keys({}, VK_LEFT);
  ExpectFocus(program, "Edit3", "Left in Edit3");

  // Entering a field by keyboard selects its whole text; typing then replaces it.
  HWND edit2 = program.Control("Edit2");
  // Set while the focus is still in Edit3, so a selection found afterwards comes from entering the
  // field. The text has five characters, hence the expected range from 0 to 5.
  SendMessageW(edit2, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"123,5"));
  Keys({VK_SHIFT}, VK_TAB);
  ExpectFocus(program, "Edit2", "Shift+Tab from Edit3");
  if (SelectionOf(edit2) != std::pair<DWORD, DWORD>(0, 5))
    throw StepFailure("Edit2 entered by Shift+Tab: its text is not selected whole");
  Keys({}, '7');
  WaitFor([&] { return TextOf(edit2) == L"7"; }, [&] { return "typing into the selected text gave " + Show(TextOf(edit2)); });

  // A click places the caret and selects nothing.
  SendMessageW(edit2, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"123,5"));
  // The focus leaves Edit2 first, so that the click below really enters the field and is not just
  // a click into one already active.
  Keys({}, VK_TAB);
  ExpectFocus(program, "Edit3", "Tab from Edit2");
  RECT r;
  GetWindowRect(edit2, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // The events carry no movement; the button goes down and up wherever the cursor was put just
  // before, here the middle of the field.
  INPUT click[2]{};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
  ExpectFocus(program, "Edit2", "a click into Edit2");
  // The field takes the focus as soon as the button goes down, so the pause lets the rest of the
  // click be handled before the selection is read.
  std::this_thread::sleep_for(150ms);
  const auto selection = SelectionOf(edit2);
  if (selection.first != selection.second) throw StepFailure("a click into Edit2 selected text");

  // Enter in a field runs nothing; Enter on a button presses it; Esc runs nothing.
  SendMessageW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1"));
  SendMessageW(edit2, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-3"));
  SendMessageW(program.Control("Edit3"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2"));
  // The focus is still in Edit2 from the click, so these two keys go to a field.
  Keys({}, VK_RETURN);
  Keys({}, VK_ESCAPE);
  if (!program.OpenBoxes().empty() || !TextOf(program.Control("Label15")).empty())
    throw StepFailure("Enter or Esc in a field ran a command: " + program.DescribeScreen());
  Keys({}, VK_TAB);
  Keys({}, VK_TAB);
  ExpectFocus(program, "Button1", "two Tabs from Edit2");
  Keys({}, VK_ESCAPE);
  Keys({VK_SHIFT}, VK_RETURN);
  if (!TextOf(program.Control("Label15")).empty()) throw StepFailure("Esc or Shift+Enter on Button1 pressed it");
  Keys({}, VK_RETURN);
  WaitFor([&] { return TextOf(program.Control("Label15")) == L"genau 2 Lösungen"; },
          [&] { return "Enter on Button1 should solve; screen: " + program.DescribeScreen(); });
  // The button with the focus is drawn as the default button.
  if ((GetWindowLongPtrW(program.Control("Button1"), GWL_STYLE) & BS_TYPEMASK) != BS_DEFPUSHBUTTON)
    throw StepFailure("Button1 has the focus but is not drawn as the default button");
  PostMessageW(program.Main(), WM_CLOSE, 0, 0);
  if (const DWORD code = program.WaitForEnd(); code != 0)
    throw StepFailure("closing the window ended with exit code " + std::to_string(code));
}

// --- long texts, counted in characters ----------------------------------------------------

void CheckLongTexts(const std::wstring& path) {
  Program program(path);
  // 35 characters of the message and the text make at most 4096: 4061 characters are shown
  // whole, 4062 are too many. A character outside the BMP is two UTF-16 units and counts once.
  const std::wstring smile = L"\U0001F600";
  // The flag tells which message is due: the one that quotes the text, or the one about the
  // length. The smileys show the unit of counting: 4061 of them are 8122 UTF-16 units, yet they
  // must be quoted whole like 4061 times "x".
  struct Case {
    std::wstring text;
    bool whole;
  };
  const Case cases[] = {
      {std::wstring(4061, L'x'), true},
      {std::wstring(4062, L'x'), false},
      {[&] { std::wstring t; for (int i = 0; i < 4061; ++i) t += smile; return t; }(), true},
      {[&] { std::wstring t; for (int i = 0; i < 4062; ++i) t += smile; return t; }(), false},
  };
  for (const Case& c : cases) {
    SendMessageW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()));
    // Read back before the button is pressed, so that a wrong message later cannot come from a
    // field that cut the text.
    if (TextOf(program.Control("Edit1")) != c.text) throw StepFailure("the field did not take a long text whole");
    PostMessageW(program.Button(L"Lösung"), BM_CLICK, 0, 0);
    const Box box = WaitForBox(program);
    const std::wstring expected = c.whole ? L"'" + c.text + L"' ist kein gültiger Fließkommawert."
                                          : L"Format-Ergebnis länger als 4096 Zeichen.";
    CheckBox(box, kErrorClass, expected);
    // Shown whole: the box lies on the screen and its text field is not scrolled away.
    RECT r;
    GetWindowRect(box.handle, &r);
    if (r.left < 0 || r.top < 0 || r.right > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN))
      throw StepFailure("the error box for a long text reaches past the screen: " + Describe(r));
    // The next round waits for exactly one box, so this one has to be gone first.
    CloseBox(program, box, "button");
  }
  PressAndSettle(program.Button(L"Ende"));
  if (const DWORD code = program.WaitForEnd(); code != 0) throw StepFailure("exit code " + std::to_string(code));
}

// --- start show modes and ends ------------------------------------------------------------

void CheckStartAndEnd(const std::wstring& path) {
  {
    // Each start stands in its own block, so that one program has ended and its handles are closed
    // before the next one starts.
    Program program(path, SW_SHOWMAXIMIZED, true);
    WaitFor([&] { return IsWindowVisible(program.Main()) && IsZoomed(program.Main()); },
            [] { return std::string("started with SW_SHOWMAXIMIZED, the window is not maximized"); });
    PostMessageW(program.Main(), WM_CLOSE, 0, 0);
    if (program.WaitForEnd() != 0) throw StepFailure("closing the maximized window: exit code not 0");
  }
  {
    Program program(path, SW_SHOWMINNOACTIVE, true);
    // A window that should stay hidden gives nothing to wait for, so the check allows a fixed time
    // in which it could wrongly appear. The constructor has waited only for the application window
    // to be visible, not for the main one.
    std::this_thread::sleep_for(500ms);
    if (IsWindowVisible(program.Main())) throw StepFailure("started with SW_SHOWMINNOACTIVE, the window is shown");
    if (!IsIconic(program.ApplicationWindow())) throw StepFailure("started with SW_SHOWMINNOACTIVE, the taskbar entry is not minimized");
    // Restoring the taskbar entry shows the window in its normal state, focus in Edit1.
    PostMessageW(program.ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    WaitFor([&] { return IsWindowVisible(program.Main()) && !IsIconic(program.Main()) && !IsZoomed(program.Main()); },
            [] { return std::string("restoring the taskbar entry did not show the window"); });
    ExpectFocus(program, "Edit1", "restoring");
    // Log-off: the window allows it, and the confirmed end is silent with exit code 0.
    DWORD_PTR answer = 0;
    // Sent, because the answer is needed. It starts at 0, so a program that does not answer in
    // time counts as having refused.
    SendMessageTimeoutW(program.Main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
    if (answer != TRUE) throw StepFailure("WM_QUERYENDSESSION was refused");
    // Posted, since the program is expected to end on it. The question went to the main window,
    // the confirmation goes to the application window; wParam TRUE says that the session really
    // ends.
    PostMessageW(program.ApplicationWindow(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    if (program.WaitForEnd() != 0) throw StepFailure("after WM_ENDSESSION: exit code not 0");
  }
  {
    // Close in the taskbar entry's menu ends the program the same way.
    Program program(path);
    PostMessageW(program.ApplicationWindow(), WM_CLOSE, 0, 0);
    if (program.WaitForEnd() != 0) throw StepFailure("Close of the taskbar entry: exit code not 0");
  }
}

// --- the sessions -------------------------------------------------------------------------

void Type(const Program& program, const Step& step) {
  const char* fields[] = {"Edit1", "Edit2", "Edit3"};
  // A "~" in the table leaves the field as it is, while an empty entry clears it.
  for (int i = 0; i < 3; ++i)
    if (step.fields[static_cast<std::size_t>(i)] != L"~")
      SendMessageW(program.Control(fields[i]), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(step.fields[static_cast<std::size_t>(i)].c_str()));
}

std::vector<std::wstring> Slice(const std::vector<std::wstring>& v, std::size_t from, std::size_t count) {
  // The range has to lie inside the list: Slice(fields, 3, 4) takes the entries 3 to 6, so a
  // "screen" step must have its seven fields.
  return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

std::vector<std::wstring> Captions(const std::wstring& list) {
  std::vector<std::wstring> captions;
  std::wstringstream in(list);
  for (std::wstring caption; std::getline(in, caption, L',');)
    if (!caption.empty()) captions.push_back(caption);
  return captions;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(the clipboard cannot be opened)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

// Ctrl+C in the box, pressed as keys, copies the block a Windows message box copies: its
// caption, its text and its button between lines of dashes, and the box stays open.
void CheckBoxCopy(const Program& program, const Box& box) {
  const std::wstring rule = L"---------------------------\r\n";
  std::wstring text;
  for (wchar_t c : box.text) text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
  const std::wstring expected = rule + box.caption + L"\r\n" + rule + text + L"\r\n" + rule + L"OK   \r\n" + rule;
  SetClipboardText(L"before");
  SetForegroundWindow(box.handle);
  WaitFor([&] { return GetForegroundWindow() == box.handle; }, [] { return std::string("the box is not in front"); });
  Keys({VK_CONTROL}, 'C');
  WaitFor([&] { return ClipboardText() == expected; },
          [&] { return "Ctrl+C in the box copied " + Show(ClipboardText()) + ", expected " + Show(expected); });
  if (program.OpenBoxes().size() != 1) throw StepFailure("Ctrl+C closed the box");
}

// The box is a dialog for the system and so for assistive technology: a window of a class made
// from the system's dialog class (its room for the dialog manager's data), which answers the
// dialog manager's question for its default button with OK. (Windows then names its class
// "#32770" to accessibility; wine names the class as registered.)
void CheckBoxIsDialog(const Box& box) {
  if (GetClassLongPtrW(box.handle, GCL_CBWNDEXTRA) < DLGWINDOWEXTRA)
    throw StepFailure("the box's class is not made from the dialog class: " +
                      std::to_string(GetClassLongPtrW(box.handle, GCL_CBWNDEXTRA)) + " bytes of window data");
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(box.handle, DM_GETDEFID, 0, 0, SMTO_NORMAL, 5000, &answer);
  if (HIWORD(answer) != DC_HASDEFID || LOWORD(answer) != IDOK)
    throw StepFailure("the box does not answer as a dialog with the default button OK: " + std::to_string(answer));
}

// A short error text as the system's message boxes show it: a static text, which assistive
// technology reads as the dialog's text, centred on the icon's height when lower than it.
void CheckShortErrorText(const Box& box) {
  HWND icon = nullptr, text = nullptr;
  for (HWND child : ChildrenOf(box.handle)) {
    if (ClassOf(child) == L"Button") continue;
    if (ClassOf(child) == L"Static" && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      icon = child;
    else
      text = child;
  }
  if (!icon || !text) throw StepFailure("the error box lacks its icon or its text");
  if (ClassOf(text) != L"Static") throw StepFailure("the short error text is a " + Narrow(ClassOf(text)) + ", not a static text");
  const RECT i = ClientRectOf(icon), t = ClientRectOf(text);
  if (t.bottom - t.top < i.bottom - i.top && std::abs((t.top + t.bottom) - (i.top + i.bottom)) > 1)
    throw StepFailure("the error text " + Describe(t) + " is not centred on the icon " + Describe(i));
}

void BoxStep(const Program& program, const Step& step, const wchar_t* kind) {
  PostMessageW(program.Button(L"Lösung"), BM_CLICK, 0, 0);
  const Box box = WaitForBox(program);
  CheckBox(box, kind, step.fields[0]);
  if (kind == std::wstring(kHintClass)) CheckHintBoxGeometry(box);
  CheckBoxCopy(program, box);
  CheckBoxIsDialog(box);
  if (kind == std::wstring(kErrorClass)) CheckShortErrorText(box);
  if (IsWindowEnabled(program.Main())) throw StepFailure("the main window takes input while the box is up");
  for (const std::wstring& caption : Captions(step.fields[2])) {
    PressAndSettle(program.Button(caption));
    CheckBox(WaitForBox(program), kind, step.fields[0]);
  }
  CloseBox(program, box, Narrow(step.fields[1]));
  if (kind == std::wstring(kHintClass))
    WaitFor([&] { return TextOf(program.Control("Edit1")) == L"Fehler"; },
            [&] { return "field a should read 'Fehler' after the hint; screen: " + program.DescribeScreen(); });
}

void RunStep(const Program& program, const Step& step) {
  if (step.kind == "type") {
    Type(program, step);
  } else if (step.kind == "solve") {
    const std::vector<std::wstring> expected = step.fields;
    // Needed before the click: if the expected results were already on the screen, the wait below
    // would pass at once, even when the button did nothing.
    if (program.ResultTexts() == expected) throw StepFailure("the table is wrong: the results already read so");
    PostMessageW(program.Button(L"Lösung"), BM_CLICK, 0, 0);
    WaitFor([&] {
      // Thrown from inside the condition, this ends the wait immediately; with a box open the
      // results would not come, and the step would only run into its timeout.
      if (!program.OpenBoxes().empty()) throw StepFailure("a box opened instead of results; " + program.DescribeScreen());
      return program.ResultTexts() == expected;
    }, [&] { return "expected other results; screen: " + program.DescribeScreen(); });
  } else if (step.kind == "screen") {
    WaitFor([&] {
      return program.FieldTexts() == Slice(step.fields, 0, 3) && program.ResultTexts() == Slice(step.fields, 3, 4) &&
             program.OpenBoxes().empty();
    }, [&] { return "the screen differs from the table: " + program.DescribeScreen(); });
  } else if (step.kind == "hint") {
    BoxStep(program, step, kHintClass);
  } else if (step.kind == "error") {
    BoxStep(program, step, kErrorClass);
  } else if (step.kind == "tree") {
    CheckLayout(program);
  } else if (step.kind == "new") {
    PostMessageW(program.Button(L"Neue Rechnung"), BM_CLICK, 0, 0);
    // Four empty texts for the results, of which the first three serve for the fields.
    const std::vector<std::wstring> empty(4, L"");
    WaitFor([&] { return program.ResultTexts() == empty && program.FieldTexts() == Slice(empty, 0, 3); },
            [&] { return "after 'Neue Rechnung': " + program.DescribeScreen(); });
  } else if (step.kind == "end") {
    PostMessageW(program.Button(L"Ende"), BM_CLICK, 0, 0);
    if (const DWORD code = program.WaitForEnd(); code != 0)
      throw StepFailure("exit code " + std::to_string(code) + " after 'Ende', expected 0");
  }
}

}  // namespace

// The program starts, shows its window and ends by "Ende" with exit code 0.
void CheckStartsAndEnds(const std::wstring& path) {
  Program program(path);
  // Needed in addition to the constructor's wait, which is content with a main window that exists
  // but is hidden.
  WaitFor([&] { return IsWindowVisible(program.Main()) && TextOf(program.Main()) == Widen(std::string(velmor::form1_layout::kTitle)); },
          [&] { return "the window " + Show(Widen(std::string(velmor::form1_layout::kTitle))) + " is not shown"; });
  PostMessageW(program.Button(Widen(std::string(velmor::window_texts::kEnd))), BM_CLICK, 0, 0);
  if (const DWORD code = program.WaitForEnd(); code != 0)
    throw StepFailure("exit code " + std::to_string(code) + " after 'Ende', expected 0");
}

// Every child of `window` lies inside its client area, and no scroll bar is shown: a person
// reaches everything without scrolling.
void CheckInsideClient(HWND window, const std::string& what, std::string& failures) {
  RECT client;
  GetClientRect(window, &client);
  for (HWND child : ChildrenOf(window)) {
    if (!IsWindowVisible(child)) continue;
    const RECT r = ClientRectOf(child);
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom)
      failures += " " + what + ": " + Narrow(ClassOf(child)) + " " + Show(TextOf(child)) + " at " + Describe(r) +
                  " outside the client area " + Describe(client) + ";";
  }
  if (GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))
    failures += " " + what + " shows a scroll bar;";
}

// A box at this density: everything inside it, its text whole in its control, the caption
// whole on its button, and its font, button and icon grown with the window's font.
void CheckBoxInProportion(HWND box, int windowTextHeight, std::string& failures) {
  const std::string what = Narrow(ClassOf(box));
  CheckInsideClient(box, what, failures);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The message font and the window font follow the same density: their heights stay
  // within a third of each other at every scale (both are 13 pixels high at 96 dpi).
  if (tm.tmHeight * 4 < windowTextHeight * 3 || tm.tmHeight * 3 > windowTextHeight * 4)
    failures += " " + what + ": message font " + std::to_string(tm.tmHeight) + " pixels high beside the window's " +
                std::to_string(windowTextHeight) + ";";
  for (HWND child : ChildrenOf(box)) {
    const std::wstring kind = ClassOf(child);
    const RECT r = ClientRectOf(child);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const std::wstring text = TextOf(child);
    if (kind == L"Button") {
      SIZE caption{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &caption);
      if (caption.cx + 6 > w || tm.tmHeight + 4 > h || h > 3 * tm.tmHeight)
        failures += " " + what + ": button " + std::to_string(w) + "x" + std::to_string(h) + " for a caption " +
                    std::to_string(caption.cx) + "x" + std::to_string(tm.tmHeight) + ";";
    } else if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && kind == L"Static") {
      // The system's icon size at this density: 32 pixels at 96 dpi, more on a denser screen.
      const int wanted = MulDiv(32, ScreenPixelsPerInch(), kDesignPixelsPerInch);
      if (w < wanted * 9 / 10 || h < wanted * 9 / 10)
        failures += " " + what + ": icon " + std::to_string(w) + "x" + std::to_string(h) + ", expected about " +
                    std::to_string(wanted) + ";";
    } else {
      RECT needed{0, 0, w, 0};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
      if (needed.right > w || needed.bottom > h)
        failures += " " + what + ": text " + Show(text) + " needs " + std::to_string(needed.right) + "x" +
                    std::to_string(needed.bottom) + ", has " + std::to_string(w) + "x" + std::to_string(h) + ";";
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
}

// The layout at the screen's pixels per inch, and nothing clipped: every control inside the
// client area, each button's caption and each field's line inside them, the results written
// inside their labels, and both boxes in proportion.
void CheckScaledLayout(const std::wstring& path) {
  Program program(path);
  CheckLayout(program);
  std::string outside;
  CheckInsideClient(program.Main(), "the window at start", outside);
  if (!outside.empty()) throw StepFailure(outside);
  SendMessageW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1"));
  SendMessageW(program.Control("Edit2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-3"));
  SendMessageW(program.Control("Edit3"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2"));
  PostMessageW(program.Button(L"Lösung"), BM_CLICK, 0, 0);
  WaitFor([&] { return !TextOf(program.Control("Label15")).empty(); },
          [&] { return "no results; screen: " + program.DescribeScreen(); });
  CheckLayout(program);
  std::string failures;
  for (HWND child : ChildrenOf(program.Main())) {
    if (ClassOf(child) != L"Button") continue;
    // Measured in the font the layout names at this density.
    const HFONT own = LayoutFont(MulDiv(11, ScreenPixelsPerInch(), kDesignPixelsPerInch), false);
    const SIZE text = Measure(own, TextOf(child)).text;
    DeleteObject(own);
    RECT r;
    GetClientRect(child, &r);
    // A button's frame takes a few pixels on each side.
    if (text.cx + 6 > r.right || text.cy + 4 > r.bottom)
      failures += " button " + Show(TextOf(child)) + " (" + std::to_string(text.cx) + "x" + std::to_string(text.cy) +
                  " in " + std::to_string(r.right) + "x" + std::to_string(r.bottom) + ");";
  }
  CheckInsideClient(program.Main(), "the window with results", failures);
  const int windowTextHeight = WindowTextHeight();
  // The hint box (a zero a), then the error box (the mark "Fehler" it leaves is no number).
  SendMessageW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0"));
  for (const wchar_t* kind : {kHintClass, kErrorClass}) {
    PostMessageW(program.Button(L"Lösung"), BM_CLICK, 0, 0);
    const Box box = WaitForBox(program);
    if (box.kind != kind) throw StepFailure("expected a " + Narrow(kind) + "; screen: " + program.DescribeScreen());
    CheckBoxInProportion(box.handle, windowTextHeight, failures);
    CloseBox(program, box, "OK");
  }
  if (!failures.empty()) throw StepFailure("clipped:" + failures);
  PostMessageW(program.Button(L"Ende"), BM_CLICK, 0, 0);
  if (const DWORD code = program.WaitForEnd(); code != 0) throw StepFailure("exit code " + std::to_string(code));
}

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--layout") {
    const int pixelsPerInch = ScreenPixelsPerInch();
    try {
      CheckScaledLayout(argv[2]);
      std::printf("ok    layout at %d pixels per inch (text height %d), everything inside, nothing clipped\n",
                  pixelsPerInch, WindowTextHeight());
      return 0;
    } catch (const std::exception& failure) {
      std::printf("FAIL  layout at %d pixels per inch: %s\n", pixelsPerInch, failure.what());
      return 1;
    }
  }
  if (argc == 3 && std::wstring(argv[1]) == L"--start-and-end") {
    try {
      CheckStartsAndEnds(argv[2]);
      std::printf("ok    %s starts, shows its window and ends by Ende with exit code 0\n", Narrow(argv[2]).c_str());
      return 0;
    } catch (const std::exception& failure) {
      std::printf("FAIL  %s\n", failure.what());
      return 1;
    }
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: velmor_win32_driver VELMOR_EXE SESSIONS_TSV DECIMAL_SYMBOL\n");
    return 2;
  }
  const std::wstring path = argv[1];
  const wchar_t separator = argv[3][0];
  wchar_t own[8] = L"";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, own, 8);
  if (std::wstring(own) != std::wstring(1, separator)) {
    std::printf("FAIL  the locale gives the decimal symbol '%s', expected '%s'\n", Narrow(own).c_str(),
                Narrow(std::wstring(1, separator)).c_str());
    return 1;
  }
  int failures = 0;
  auto run = [&](const std::string& label, const std::function<void()>& check) {
    const auto start = std::chrono::steady_clock::now();
    try {
      check();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("ok    %s  %.1f s\n", label.c_str(), seconds);
    } catch (const std::exception& failure) {
      std::printf("FAIL  %s\n      %s\n", label.c_str(), failure.what());
      ++failures;
    }
    std::fflush(stdout);
  };

  std::vector<Session> sessions;
  try {
    sessions = ReadSessions(argv[2], separator);
  } catch (const std::exception& error) {
    std::printf("FAIL  %s\n", error.what());
    return 1;
  }
  int number = 0;
  for (const Session& session : sessions) {
    run("session " + std::to_string(++number) + " (" + session.name + ")", [&] {
      Program program(path);
      int stepNumber = 0;
      for (const Step& step : session.steps) {
        ++stepNumber;
        try {
          RunStep(program, step);
        } catch (const StepFailure& failure) {
          throw StepFailure("step " + std::to_string(stepNumber) + " " + step.kind + ": " + failure.what());
        }
      }
    });
  }
  run("keyboard: tab order, arrows, selection on entry, Enter and Esc", [&] { CheckKeyboard(path, separator); });
  run("results: selected with the mouse, copied with Ctrl+C, the focus staying; all from a button",
      [&] { CheckResultCopy(path); });
  run("long texts counted in characters", [&] { CheckLongTexts(path); });
  run("start show modes, log-off, closing", [&] { CheckStartAndEnd(path); });
  std::printf("%d failed\n", failures);
  return failures ? 1 : 0;
}
