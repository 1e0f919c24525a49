// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_button.h"

#include <QKeyEvent>

#include "ui/qt/qt_platform.h"

namespace velmor {
namespace {

// A push button whose default state follows the focus: the focus handlers switch it on and off,
// and the key handler deals with Enter and the arrows before Qt's own button handling sees them.
constexpr Qt::KeyboardModifiers kShiftCtrlAlt =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt turns this on for buttons inside a QDialog; off, it leaves the default state to the focus
  // handlers.
  setAutoDefault(false);
}

void TButton::SetCaption(std::string_view caption) { setText(ToQString(caption)); }

void TButton::focusInEvent(QFocusEvent* event) {
  setDefault(true);
  QPushButton::focusInEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event) {
  setDefault(false);
  QPushButton::focusOutEvent(event);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (IsEnter(key)) {
    // Plain Enter clicks the focused button; with Shift, Ctrl or Alt it does nothing.
    if (!(event->modifiers() & kShiftCtrlAlt)) click();
    // Accepted even when a modifier blocked the click, so Enter never travels on to the parent,
    // where TMessageForm would handle it again.
    event->accept();
    return;
  }
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      // Moves with the Tab focus reason, so a TEdit reached this way selects its whole text.
      focusNextPrevChild(true);
      event->accept();
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focusNextPrevChild(false);
      event->accept();
      return;
    default:
      QPushButton::keyPressEvent(event);
  }
}

}  // namespace velmor
