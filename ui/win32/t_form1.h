// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Quadratische Gleichung" on the system's own window and controls: built
// from the layout table, scaled to the screen, with the keyboard of the layout (tab order,
// arrows between buttons, selection on entry by keyboard) and scroll bars where the client
// area is smaller than the controls reach.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/solver.h"
#include "ui/win32/t_controls.h"

namespace velmor::win32 {

class TForm1 {
 public:
  // One click on a scroll arrow moves this many pixels.
  static constexpr int kScrollStep = 8;

  // Creates the window, hidden, owned by `owner` (the application's own window).
  explicit TForm1(HWND owner);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return handle_; }

  // The controls, created from the layout table and owned by the window.
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* Edit2 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label15 = nullptr;

  // "Lösung": the solve command. Failures leave it to the message guard.
  void Button1Click(TControl* Sender);
  // "Neue Rechnung": empties the fields and resets the stored values.
  void Button2Click(TControl* Sender);
  // "Ende": ends the program at once; does not return.
  [[noreturn]] void Button3Click(TControl* Sender);

  using ClickHandler = void (TForm1::*)(TControl*);
  struct NamedHandler {
    std::string_view name;
    ClickHandler handler;
  };
  static const std::array<NamedHandler, 3> kClickHandlers;

  const SolverValues& Values() const { return values_; }

  // Shows the window in `showMode` (SW_SHOWNORMAL or SW_SHOWMAXIMIZED).
  void Show(int showMode);
  void HideForMinimize();
  void ShowAfterRestore();

  // A key for the window's keyboard (Tab, arrows between buttons, Enter on a button, Esc,
  // the keypad's decimal key); true when it was handled here.
  bool HandleKey(const MSG& message);

  // Puts a control where its bounds say, in the scrolled client area.
  void PlaceControl(const TControl& control);
  // A control took the focus: it is remembered and scrolled into view.
  void ControlFocused(TControl& control);

  // Largest right and bottom edge of the visible controls, without margin.
  SIZE ScrollRange() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void LoadLayout();
  void BindClick(TButton& button, std::string_view handlerName);
  void KeepOnScreen();
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  void ScrollTo(int x, int y);
  void ScrollIntoView(const TControl& control);
  void FocusControl(TControl& control, bool byKeyboard);
  void FocusNext(const TControl* from, bool forward);
  TControl* ControlOf(HWND window) const;

  HWND handle_ = nullptr;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<TControl*> tabOrder_;
  std::vector<std::pair<int, ClickHandler>> clickHandlers_;  // by button id
  std::vector<HFONT> fonts_;
  TControl* lastFocused_ = nullptr;
  int scrollX_ = 0;
  int scrollY_ = 0;
  bool layoutLoaded_ = false;
  bool updatingScrollBars_ = false;
  SolverValues values_{};
};

}  // namespace velmor::win32
