// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of the main window as one decision: a key pressed, or the focus entering a
// control, described without a toolkit, and what the platform does about it.
#pragma once

namespace velmor {

// Where the focus is (for a key) or where it goes (for an entry).
enum class FocusTarget { Field, Button, Other };

// The keys the window has rules for. A platform reports Shift+Tab as Tab with Shift, the
// main keyboard's and the keypad's Enter alike as Enter, and the keypad's decimal key as
// KeypadDecimal whatever character the keyboard layout gives it.
enum class WindowKey { Tab, Enter, Escape, Left, Right, Up, Down, KeypadDecimal, Character, Other };
// Character: any other key that types a printable character.

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;
};

// How the focus came to a control.
enum class FocusEntry {
  Keyboard,         // Tab, Shift+Tab, an arrow from a button
  WindowActivated,  // the window became active and gave the focus back
  Mouse,            // a click
  Other,            // anything else (a closed context menu, the program itself)
};

struct WindowEvent {
  enum class Kind { KeyPress, FocusEntered };
  Kind kind = Kind::KeyPress;
  FocusTarget target = FocusTarget::Other;
  // A key press.
  WindowKey key = WindowKey::Other;
  KeyModifiers modifiers;
  // A focus entry.
  FocusEntry entry = FocusEntry::Other;
  bool leftButtonDown = false;

  static WindowEvent KeyPress(FocusTarget target, WindowKey key, KeyModifiers modifiers = {}) {
    WindowEvent e;
    e.kind = Kind::KeyPress;
    e.target = target;
    e.key = key;
    e.modifiers = modifiers;
    return e;
  }
  static WindowEvent FocusEntered(FocusTarget target, FocusEntry entry, bool leftButtonDown) {
    WindowEvent e;
    e.kind = Kind::FocusEntered;
    e.target = target;
    e.entry = entry;
    e.leftButtonDown = leftButtonDown;
    return e;
  }
};

enum class WindowAction {
  Default,            // the control's (or the toolkit's) own handling
  Nothing,            // the key is used up and does nothing
  NotTyped,           // an access key: nothing is typed or run, the key goes on to the window
  SelectAll,          // the field's whole text is selected, so that typing replaces it
  Click,              // the focused button is clicked
  FocusNext,          // the focus moves on in tab order, wrapping at the end
  FocusPrevious,      // the focus moves back in tab order, wrapping at the start
  TypeDecimalSymbol,  // the user's decimal symbol is typed, as any character is
  CaretBackward,      // the caret moves one character back (as Left)
  CaretForward,       // the caret moves one character on (as Right)
  ExtendBackward,     // as CaretBackward, extending the selection (as Shift+Left)
  ExtendForward,      // as CaretForward, extending the selection (as Shift+Right)
};

// The main window's keyboard:
// - entering a field by keyboard or by the window's activation selects its whole text,
//   unless the left mouse button is down; a click places the caret and selects nothing;
// - Tab and Shift+Tab move through the tab order; with Ctrl or Alt they do nothing;
// - on a button the arrows move the focus (Right and Down on, Left and Up back), and plain
//   Enter clicks it; with Shift, Ctrl or Alt, Enter does nothing; Esc goes on to the window
//   the button is on (a box closes with it, the main window does nothing);
// - in a field Up and Down move the caret like Left and Right (the window must not scroll),
//   Enter and Esc run nothing, and Alt+character types nothing (no control has an access key;
//   Ctrl+Alt is AltGr and types);
// - the keypad's decimal key types the decimal symbol into a field, unless Ctrl, Alt or
//   Meta is down.
WindowAction DecideWindowAction(const WindowEvent& event);

}  // namespace velmor
