// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Quadratische Gleichung" apart from drawing it: it builds itself from the
// layout table on a platform's form, and runs the commands of its three buttons on the
// platform's controls. Each platform's TForm1 holds one and hands it its form.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/solver.h"
#include "ui/form1_layout.h"
#include "ui/platform.h"

namespace velmor {

class Form1Logic {
 public:
  // `program` gives the hint box (ShowMessage) and the end of the program (Halt).
  explicit Form1Logic(platform::Program& program);
  Form1Logic(const Form1Logic&) = delete;
  Form1Logic& operator=(const Form1Logic&) = delete;

  // Builds the window on `form`: title, outer bounds and font, then one control a row of the
  // layout, scaled to the screen `measuring` describes, with its text and font; the captions
  // of the fields, the tab order, and each button's click bound to its handler by name.
  // A handler name the window does not know fails with "Ressource TForm1 nicht gefunden":
  // the layout does not fit the class.
  void LoadLayout(platform::Form& form, const platform::Measuring& measuring);

  // The controls the commands use; set by LoadLayout.
  platform::Edit* Edit1 = nullptr;
  platform::Edit* Edit2 = nullptr;
  platform::Edit* Edit3 = nullptr;
  platform::Label* Label12 = nullptr;
  platform::Label* Label13 = nullptr;
  platform::Label* Label14 = nullptr;
  platform::Label* Label15 = nullptr;

  // "Lösung": the solve command. Failures leave it to the message guard. After a hint
  // ("a muss ungleich Null sein!" or "…!!") Edit1 reads "Fehler" and the results stay;
  // otherwise x1, x2, the verdict and last D are written (for NoRealRoot the roots empty).
  void Button1Click();
  // "Neue Rechnung": empties the fields, resets the stored values, empties the results.
  void Button2Click();
  // "Ende": ends the program at once with exit code 0; does not return.
  [[noreturn]] void Button3Click();

  // The click handlers by name, as the layout names them.
  using ClickHandler = void (Form1Logic::*)();
  struct NamedHandler {
    std::string_view name;
    ClickHandler handler;
  };
  static const std::array<NamedHandler, 3> kClickHandlers;

  // The program's one record of stored values.
  const SolverValues& Values() const { return values_; }

 private:
  platform::Program& program_;
  std::array<platform::Control*, form1_layout::kControls.size()> controls_{};
  SolverValues values_{};
};

}  // namespace velmor
