// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_keys.h"

namespace velmor {
namespace {

WindowAction OnEntry(const WindowEvent& event) {
  // A click places the caret; the focus coming back from a closed context menu keeps the
  // user's selection, so that the menu's action works on it.
  const bool byKeyboard = event.entry == FocusEntry::Keyboard || event.entry == FocusEntry::WindowActivated;
  return event.target == FocusTarget::Field && byKeyboard && !event.leftButtonDown ? WindowAction::SelectAll
                                                                                    : WindowAction::Default;
}

WindowAction InField(WindowKey key, const KeyModifiers& m) {
  switch (key) {
    case WindowKey::Up:
      return m.shift ? WindowAction::ExtendBackward : WindowAction::CaretBackward;
    case WindowKey::Down:
      return m.shift ? WindowAction::ExtendForward : WindowAction::CaretForward;
    case WindowKey::Enter:
    case WindowKey::Escape:
      return WindowAction::Nothing;
    case WindowKey::KeypadDecimal:
      // The layout decides whether the key sends "." or ","; here it is the decimal symbol.
      // With Ctrl, Alt or Meta it is a shortcut, not typing.
      if (!m.control && !m.alt && !m.meta) return WindowAction::TypeDecimalSymbol;
      [[fallthrough]];
    case WindowKey::Character:
      return m.alt && !m.control ? WindowAction::NotTyped : WindowAction::Default;
    default:
      return WindowAction::Default;
  }
}

WindowAction OnButton(WindowKey key, const KeyModifiers& m) {
  switch (key) {
    case WindowKey::Enter:
      return m.shift || m.control || m.alt ? WindowAction::Nothing : WindowAction::Click;
    case WindowKey::Right:
    case WindowKey::Down:
      return WindowAction::FocusNext;
    case WindowKey::Left:
    case WindowKey::Up:
      return WindowAction::FocusPrevious;
    // Esc is left to the button, which only lets go of a press begun with Space, and then to
    // the window it is on: a box closes with it, the main window does nothing.
    default:
      return WindowAction::Default;
  }
}

}  // namespace

WindowAction DecideWindowAction(const WindowEvent& event) {
  if (event.kind == WindowEvent::Kind::FocusEntered) return OnEntry(event);
  const KeyModifiers& m = event.modifiers;
  switch (event.key) {
    case WindowKey::Tab:
      if (m.control || m.alt) return WindowAction::Nothing;
      return m.shift ? WindowAction::FocusPrevious : WindowAction::FocusNext;
    default:
      break;
  }
  switch (event.target) {
    case FocusTarget::Field:
      return InField(event.key, m);
    case FocusTarget::Button:
      return OnButton(event.key, m);
    case FocusTarget::Other:
      // Nothing that takes the focus has it: Enter and Esc run nothing.
      return event.key == WindowKey::Enter || event.key == WindowKey::Escape ? WindowAction::Nothing
                                                                               : WindowAction::Default;
  }
  return WindowAction::Default;
}

}  // namespace velmor
