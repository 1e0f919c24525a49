// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line text that sizes itself to its text and never takes the focus. A label made
// selectable lets the mouse select its text, which Ctrl+C or its context menu copies.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

#include "ui/platform.h"

namespace velmor {

class TLabel : public QLabel, public platform::Label {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent);

  std::string Caption() const override;
  // Replaces the text and sizes the label to it at once; the same text changes nothing.
  void SetCaption(std::string_view caption) override;

  // Width and height of `caption` drawn in `font` as one line with tabs expanded; an empty
  // text measures as one space.
  static QSize TextExtent(const QFont& font, const QString& caption);

  // Sizes the label to its text; its left edge stays where it is.
  void AdjustBounds();

  // Lets the mouse select the text. The label still takes no focus and no tab stop: while it
  // holds the newest selection of its window, Ctrl+C pressed anywhere in the window copies
  // it. A click elsewhere in the window or any other key ends that selection.
  void MakeSelectable();
  bool Selectable() const { return textInteractionFlags() & Qt::TextSelectableByMouse; }

  // Puts the selected text on the clipboard; nothing when nothing is selected.
  void CopySelection() const;

 protected:
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InMyWindow(QObject* object) const;
};

}  // namespace velmor
