// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A push button: drawn as the default button while it has the focus, clicked by plain
// Enter or Space, and the arrow keys move the focus on through the tab order (the window's
// keyboard rules, DecideWindowAction).
#pragma once

#include <QPushButton>
#include <string_view>

#include "ui/platform.h"

namespace velmor {

class TButton : public QPushButton, public platform::Button {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent);

  void SetCaption(std::string_view caption) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmor
