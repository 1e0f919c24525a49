// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/key_events.h"

namespace velmor {
namespace {

// Tab and Backtab give the same value, so the direction survives only in the shift flag that
// WindowKeyPress copies from the event.
WindowKey KeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return WindowKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return WindowKey::Enter;
    case Qt::Key_Escape: return WindowKey::Escape;
    case Qt::Key_Left: return WindowKey::Left;
    case Qt::Key_Right: return WindowKey::Right;
    case Qt::Key_Up: return WindowKey::Up;
    case Qt::Key_Down: return WindowKey::Down;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      // Without the keypad modifier the key leaves the switch and is judged by its text, so a
      // comma from the main block becomes Character.
      if (event.modifiers() & Qt::KeypadModifier) return WindowKey::KeypadDecimal;
      break;
    default:
      break;
  }
  const QString text = event.text();
  // Only the first code unit counts: "a" gives Character, while empty text (Shift alone) or a
  // control character such as Backspace's gives Other.
  return !text.isEmpty() && text.at(0).isPrint() ? WindowKey::Character : WindowKey::Other;
}

FocusEntry EntryOf(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason: return FocusEntry::Keyboard;
    case Qt::ActiveWindowFocusReason: return FocusEntry::WindowActivated;
    case Qt::MouseFocusReason: return FocusEntry::Mouse;
    // Reasons such as a shortcut, a closing popup or a plain setFocus() call end here.
    default: return FocusEntry::Other;
  }
}

}  // namespace

WindowEvent WindowKeyPress(FocusTarget target, const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  KeyModifiers modifiers;
  modifiers.shift = m & Qt::ShiftModifier;
  modifiers.control = m & Qt::ControlModifier;
  modifiers.alt = m & Qt::AltModifier;
  modifiers.meta = m & Qt::MetaModifier;
  return WindowEvent::KeyPress(target, KeyOf(event), modifiers);
}

WindowEvent WindowFocusEntered(FocusTarget target, Qt::FocusReason reason, Qt::MouseButtons buttonsDown) {
  // Buttons other than the left are dropped: with only the right one down the flag is false.
  return WindowEvent::FocusEntered(target, EntryOf(reason), buttonsDown.testFlag(Qt::LeftButton));
}

}  // namespace velmor
