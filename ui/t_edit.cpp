#include "ui/t_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <limits>

namespace velmor {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // No length limit of its own (Qt's default is 32767 characters).
  setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::SetText(std::string_view text) {
  setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TEdit::HeightForFont(const QFont& font) { return QFontMetrics(font).height() + 8; }

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Entered by keyboard (Tab, arrows from a button, activation of the window): select the
  // whole text so that typing replaces it. A mouse click places the caret and selects nothing.
  const bool byMouse = event->reason() == Qt::MouseFocusReason ||
                       (QApplication::mouseButtons() & Qt::LeftButton);
  if (!byMouse) selectAll();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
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
