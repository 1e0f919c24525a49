// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/wrapped_text.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <limits>

namespace velmor {
namespace {

// A line break in the text ends a line of the layout as well.
QString WithLineSeparators(QString text) {
  // QTextLayout ends a line at a line separator but not at "\n". One character replaces one, so an
  // index into text() also fits the layout.
  return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

}  // namespace

WrappedText::WrappedText(const QString& text, QWidget* parent) : QLabel(parent) {
  // Plain text: markup in a message is shown as it stands.
  setTextFormat(Qt::PlainText);
  setText(text);
}

QSize WrappedText::LayOut(QTextLayout& layout, int width) const {
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setText(WithLineSeparators(text()));
  layout.setFont(font());
  layout.setTextOption(option);
  qreal y = 0;
  qreal widest = 0;
  layout.beginLayout();
  // The width has to be set before the line's height is read and the next line is created, because
  // it decides how much text the line takes. createLine returns an invalid line once the text is
  // used up.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return QSize(static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(y)));
}

QSize WrappedText::LaidOutSize(int width) const {
  QTextLayout layout;
  return LayOut(layout, width);
}

int WrappedText::NaturalWidth() const {
  return LaidOutSize(std::numeric_limits<int>::max() / 4).width();
}

// Replaces QLabel's own painting and lays out at width() as CharacterRect does, so its rectangles
// match what is drawn.
void WrappedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  QTextLayout layout;
  LayOut(layout, width());
  layout.draw(&painter, QPointF(0, 0));
}

}  // namespace velmor
