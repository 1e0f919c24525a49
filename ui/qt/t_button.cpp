// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_button.h"

#include <QKeyEvent>

#include "ui/qt/key_events.h"
#include "ui/qt/qt_platform.h"

namespace velmor {

// Lets DecideWindowAction turn each key press into a click, a focus move or nothing, and ties the
// default-button look to the focus through the two focus handlers.
TButton::TButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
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
  switch (DecideWindowAction(WindowKeyPress(FocusTarget::Button, *event))) {
    case WindowAction::Click:
      // Emits clicked synchronously, so the command connected in TForm1::CreateButton has returned
      // before the event is accepted.
      click();
      event->accept();
      return;
    case WindowAction::FocusNext:
      focusNextPrevChild(true);
      event->accept();
      return;
    case WindowAction::FocusPrevious:
      focusNextPrevChild(false);
      event->accept();
      return;
    case WindowAction::Nothing:
      // Not even the default button's own handling, which would click on Enter.
      event->accept();
      return;
    default:
      // Keys with no case above keep Qt's handling; one the button does not use travels up to
      // TForm, which ignores it.
      QPushButton::keyPressEvent(event);
  }
}

}  // namespace velmor
