// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: a failure's message with the error icon and one OK button.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QString>

#include "ui/qt/wrapped_text.h"

namespace velmor {

class TErrorBox : public QDialog {
  Q_OBJECT

 public:
  // Built for `text` (plain text) with `caption`, sized and placed to lie inside `available`
  // (the screen's free area) when its frame adds `frame`, as a dialog of `owner`.
  TErrorBox(const QString& caption, const QString& text, const QRect& available, QSize frame,
            QWidget* owner = nullptr);

  QLabel* Icon;
  QScrollArea* TextArea;  // scrolls only a text too long for the screen
  WrappedText* Message;
  QPushButton* OK;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The box's size when the text area has `area`.
  QSize SizeWithTextArea(QSize area);
  void FitInto(const QRect& available, QSize frame);
};

// Shows `text` (as plain text) with `caption`, modal over all windows of the program;
// returns when the box is closed.
void ShowErrorBox(const QString& caption, const QString& text);

}  // namespace velmor
