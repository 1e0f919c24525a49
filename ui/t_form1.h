// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Quadratische Gleichung": three coefficient fields, four result texts and
// the buttons "Lösung", "Neue Rechnung" and "Ende".
#pragma once

#include <QObject>
#include <array>
#include <string_view>

#include "core/solver.h"
#include "ui/t_button.h"
#include "ui/t_edit.h"
#include "ui/t_form.h"
#include "ui/t_label.h"

namespace velmor {

class TForm1 : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The controls, created from the layout table and owned by the window.
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* Edit2 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label15 = nullptr;

  // "Lösung": the solve command. Failures leave it to the message guard.
  void Button1Click(QObject* Sender);
  // "Neue Rechnung": empties the fields and resets the stored values.
  void Button2Click(QObject* Sender);
  // "Ende": ends the program at once; does not return.
  [[noreturn]] void Button3Click(QObject* Sender);

  // The click handlers by name, as the layout names them.
  using ClickHandler = void (TForm1::*)(QObject*);
  struct NamedHandler {
    std::string_view name;
    ClickHandler handler;
  };
  static const std::array<NamedHandler, 3> kClickHandlers;

  // The program's one record of stored values.
  const SolverValues& Values() const { return values_; }

 private:
  void LoadLayout();
  void BindClick(TButton* button, std::string_view handlerName);

  SolverValues values_{};
};

// The main window, set when the application object creates it.
extern TForm1* Form1;

}  // namespace velmor
