// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A single-line edit that follows the window's keyboard rules (DecideWindowAction): its whole
// text is selected when it is entered by keyboard, its keypad decimal key types the user's
// decimal symbol, and it types nothing for Alt+letter.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <string_view>

#include "ui/platform.h"

namespace velmor {

class TEdit : public QLineEdit, public platform::Edit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent);

  std::string Text() const override;
  void SetText(std::string_view text) override;

  // The height an edit takes from its font: the font's line height plus 8 pixels.
  static int HeightForFont(const QFont& font);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KeepCaretInText();
};

}  // namespace velmor
