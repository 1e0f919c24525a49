// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A single-line edit whose whole text is selected when it is entered by keyboard, whose
// keypad decimal key types the user's decimal symbol, and which types nothing for Alt+letter.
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

  // Whether entering the field for `reason` selects its whole text: by keyboard or by
  // activating the window, and only while the left mouse button is up.
  static bool SelectsAllOnEntry(Qt::FocusReason reason, Qt::MouseButtons buttonsDown);
  // Whether `event` is the decimal key of the numeric keypad, whatever text it carries.
  static bool IsKeypadDecimalKey(const QKeyEvent& event);
  // Whether `event` is a character typed with Alt (and without Ctrl): an access key, which
  // no field types.
  static bool IsAltCharacter(const QKeyEvent& event);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KeepCaretInText();
};

}  // namespace velmor
