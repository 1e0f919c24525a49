/*
 * Shows plain text in a label whose size follows its content: a changed caption or font leads to
 * AdjustBounds, which resizes to what TextExtent measures.
 */
#include "ui/t_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace velmor {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  // Plain text: an "&" or "<" in a caption is shown as it stands.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  // TextExtent measures the bare text, so a margin or indent would push part of it out of the
  // label.
  setContentsMargins(0, 0, 0, 0);
  setIndent(0);
  setFocusPolicy(Qt::NoFocus);
  // Opaque, in the window's background colour.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  AdjustBounds();
}

std::string TLabel::Caption() const { return text().toStdString(); }

void TLabel::SetCaption(std::string_view caption) {
  const QString newText = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  if (newText == text()) return;
  setText(newText);
  AdjustBounds();
}

QSize TLabel::TextExtent(const QFont& font, const QString& caption) {
  // Keeps an empty label one line high.
  const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
  return QFontMetrics(font).size(Qt::TextSingleLine | Qt::TextExpandTabs, measured);
}

void TLabel::AdjustBounds() { resize(TextExtent(font(), text())); }

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A font can also change through the parent, without any call to SetCaption.
  if (event->type() == QEvent::FontChange) AdjustBounds();
}

}  // namespace velmor
