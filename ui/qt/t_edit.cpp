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

bool TEdit::SelectsAllOnEntry(Qt::FocusReason reason, Qt::MouseButtons buttonsDown) {
  // Entered by keyboard (Tab, Shift+Tab, arrows from a button) or by activating the window:
  // the whole text is selected so that typing replaces it. A mouse click places the caret, and
  // the focus coming back from a closed context menu keeps the user's selection and caret, so
  // that the menu's action works on them.
  const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::ActiveWindowFocusReason;
  return byKeyboard && !(buttonsDown & Qt::LeftButton);
}

bool TEdit::IsKeypadDecimalKey(const QKeyEvent& event) {
  // The layout decides whether the key sends "." or "," (or a separator key); what it means
  // here is always the decimal symbol. With Ctrl, Alt or Meta it is a shortcut, not typing.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (!(modifiers & Qt::KeypadModifier)) return false;
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma;
}

bool TEdit::IsAltCharacter(const QKeyEvent& event) {
  // Alt together with Ctrl is AltGr on keyboards that report it so: it types "@", "€" and
  // the like, and stays typing.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier)) return false;
  const QString text = event.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (SelectsAllOnEntry(event->reason(), QApplication::mouseButtons())) selectAll();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (IsKeypadDecimalKey(*event)) {
    // Typed like any character: it replaces the selection and can be undone.
    insert(QString(QLatin1Char(DecimalSeparator)));
    event->accept();
    return;
  }
  if (IsAltCharacter(*event)) {
    // No control has an access key: Alt+letter neither types nor runs anything.
    event->ignore();
    return;
  }
  // In a one-line field Up and Down move the caret like Left and Right; they must not reach
  // the window, which would scroll.
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  if (event->key() == Qt::Key_Up) {
    cursorBackward(extend);
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Down) {
    cursorForward(extend);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
  // Enter and Esc run no command: they must not travel on to the window.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape)
    event->accept();
}

}  // namespace velmor
