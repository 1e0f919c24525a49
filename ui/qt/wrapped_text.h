// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A plain text that wraps at spaces, and anywhere inside a word too long for a line, so that
// every character of it is drawn within its width.
#pragma once

#include <QLabel>
#include <QSize>

class QTextLayout;

namespace velmor {

class WrappedText : public QLabel {
  Q_OBJECT

 public:
  explicit WrappedText(const QString& text, QWidget* parent = nullptr);

  // The text laid out in lines of at most `width` pixels: its widest line and its height.
  QSize LaidOutSize(int width) const;
  // The width of the widest line when only line breaks in the text end a line.
  int NaturalWidth() const;
  // Lays the text out at `width` into `layout`, as it is drawn; returns the size it takes.
  QSize LayOut(QTextLayout& layout, int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmor
