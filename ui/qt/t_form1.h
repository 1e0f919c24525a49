// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Quadratische Gleichung" on Qt: the form on which the window logic
// (Form1Logic) builds its three coefficient fields, four result texts and the buttons
// "Lösung", "Neue Rechnung" and "Ende", and runs their commands.
#pragma once

#include <QObject>
#include <string_view>

#include "core/solver.h"
#include "ui/form1.h"
#include "ui/platform.h"
#include "ui/qt/t_button.h"
#include "ui/qt/t_edit.h"
#include "ui/qt/t_form.h"
#include "ui/qt/t_label.h"

namespace velmor {

class TForm1 : public TForm, private platform::Form {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // What the window is and does apart from drawing it: the layout and the commands.
  Form1Logic& Logic() { return logic_; }
  // The program's one record of stored values.
  const SolverValues& Values() const { return logic_.Values(); }

 private:
  // The form as the window logic builds on it.
  void SetTitle(std::string_view title) override;
  void SetOuterBounds(const Rect& bounds) override;
  void SetFont(const FontSpec& font) override;
  platform::Label& CreateLabel(const platform::ControlSpec& planned) override;
  platform::Edit& CreateEdit(const platform::ControlSpec& planned) override;
  platform::Button& CreateButton(const platform::ControlSpec& planned, std::function<void()> click) override;
  void SetLabelFor(platform::Label& label, platform::Control& field) override;
  void SetTabOrder(const std::vector<platform::Control*>& order) override;

  // Names, font, place, text and names for assistive technology of a new control. The
  // controls are children of the client area, found by their names in the layout.
  template <typename Control>
  Control& Place(Control* control, const platform::ControlSpec& planned);

  Form1Logic logic_;
  // True while the layout is loaded: the window's font is then also the default font.
  bool loadingLayout_ = false;
};

// The main window, set when the application object creates it.
extern TForm1* Form1;

}  // namespace velmor
