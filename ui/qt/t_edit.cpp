// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

#include "text/number_settings.h"
#include "ui/qt/key_events.h"

namespace velmor {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // No length limit of its own (Qt's default is 32767 characters).
  setMaxLength(std::numeric_limits<int>::max());
  // Qt's redo can leave the caret or the selection outside the text, past its end or before
  // its start, where the next character typed would come after a blank or replace nothing it
  // shows. They are put back inside at once.
  connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::KeepCaretInText);
  connect(this, &QLineEdit::selectionChanged, this, &TEdit::KeepCaretInText);
  connect(this, &QLineEdit::textChanged, this, &TEdit::KeepCaretInText);
}

void TEdit::KeepCaretInText() {
  const int end = static_cast<int>(text().size());
  if (hasSelectedText()) {
    const int from = selectionStart();
    const int to = selectionEnd();
    const int inFrom = std::clamp(from, 0, end);
    const int inTo = std::clamp(to, 0, end);
    if (inFrom == from && inTo == to) return;
    if (inFrom < inTo) {
      setSelection(inFrom, inTo - inFrom);
      return;
    }
    deselect();
  }
  const int caret = cursorPosition();
  if (caret < 0 || caret > end) setCursorPosition(std::clamp(caret, 0, end));
}

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::SetText(std::string_view text) {
  setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TEdit::HeightForFont(const QFont& font) { return QFontMetrics(font).height() + 8; }

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const WindowEvent entered = WindowFocusEntered(FocusTarget::Field, event->reason(), QApplication::mouseButtons());
  if (DecideWindowAction(entered) == WindowAction::SelectAll) selectAll();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const WindowAction action = DecideWindowAction(WindowKeyPress(FocusTarget::Field, *event));
  switch (action) {
    case WindowAction::TypeDecimalSymbol:
      // Typed like any character: it replaces the selection and can be undone.
      insert(QString(QLatin1Char(DecimalSeparator)));
      event->accept();
      return;
    case WindowAction::NotTyped:
      event->ignore();
      return;
    // Up and Down: the window must not get them, it would scroll.
    case WindowAction::CaretBackward:
    case WindowAction::ExtendBackward:
      cursorBackward(action == WindowAction::ExtendBackward);
      event->accept();
      return;
    case WindowAction::CaretForward:
    case WindowAction::ExtendForward:
      cursorForward(action == WindowAction::ExtendForward);
      event->accept();
      return;
    case WindowAction::Nothing:
      // Enter and Esc: the field's own handling, but the key must not travel on to the window.
      QLineEdit::keyPressEvent(event);
      event->accept();
      return;
    case WindowAction::FocusNext:
    case WindowAction::FocusPrevious:
      // Qt moves the focus on Tab before the key reaches the field.
    default:
      QLineEdit::keyPressEvent(event);
  }
}

}  // namespace velmor
