// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_form1.h"

#include <QApplication>
#include <algorithm>

#include "core/exceptions.h"
#include "core/texts.h"
#include "ui/form1_layout.h"
#include "ui/qt/form_accessible.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/t_application.h"
#include "ui/qt/window_fonts.h"

namespace velmor {

TForm1* Form1 = nullptr;

using F = TForm1;

// In the order in which the class declares them.
const std::array<TForm1::NamedField, 21> TForm1::kFields = {{
    {"Label1", &F::Label1},   {"Edit1", &F::Edit1},     {"Label2", &F::Label2},   {"Label3", &F::Label3},
    {"Edit2", &F::Edit2},     {"Label4", &F::Label4},   {"Label5", &F::Label5},   {"Edit3", &F::Edit3},
    {"Label6", &F::Label6},   {"Label7", &F::Label7},   {"Button1", &F::Button1}, {"Button2", &F::Button2},
    {"Button3", &F::Button3}, {"Label8", &F::Label8},   {"Label9", &F::Label9},   {"Label10", &F::Label10},
    {"Label11", &F::Label11}, {"Label12", &F::Label12}, {"Label13", &F::Label13}, {"Label14", &F::Label14},
    {"Label15", &F::Label15},
}};

namespace {

// While a message box is up the window takes no input. The box's modality holds back mouse
// and keys; a button pressed past it (assistive technology presses buttons directly) must
// not start a second command either.
bool BlockedByMessageBox(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != window;
}

// Qt's field lays out its empty text in the application's default font the moment it is
// made, before it takes the font of its window. That font is drawn nowhere in this window,
// and finding it (a family alias with its fallbacks) costs as much as a twentieth of the
// whole start. So while the controls are made, the default font is the window's (SetFont),
// and afterwards again what it was; the menus and boxes, which use the default, never see
// the difference.
class DefaultFontKept {
 public:
  DefaultFontKept() : saved_(QGuiApplication::font()) {}
  ~DefaultFontKept() { QGuiApplication::setFont(saved_); }
  DefaultFontKept(const DefaultFontKept&) = delete;
  DefaultFontKept& operator=(const DefaultFontKept&) = delete;

 private:
  const QFont saved_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent), logic_(QtProgram()) {
  setObjectName(QStringLiteral("Form1"));
  {
    const DefaultFontKept defaultFont;
    loadingLayout_ = true;
    logic_.LoadLayout(*this, QtMeasuring());
    loadingLayout_ = false;
  }
  // Labels are painted under the other controls: a long result runs under the buttons.
  for (TLabel* label : ClientArea()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly)) label->lower();
  // Assistive technology hears the results once they arrive, wherever the focus is.
  AnnounceResults(this, {Label12, Label13, Label14, Label15});
}

void TForm1::SetTitle(std::string_view title) { setWindowTitle(ToQString(title)); }

void TForm1::SetOuterBounds(const Rect& bounds) { TForm::SetOuterBounds(ToQRect(bounds)); }

void TForm1::SetFont(const FontSpec& font) {
  const QFont windowFont = ToQFont(font);
  setFont(windowFont);
  if (loadingLayout_) QGuiApplication::setFont(windowFont);
}

template <typename Control>
Control& TForm1::Place(Control* control, const platform::ControlSpec& planned) {
  const form1_layout::ControlRow& row = *planned.row;
  control->setObjectName(ToQString(row.name));
  const auto named = std::find_if(kFields.begin(), kFields.end(), [&](const NamedField& f) { return f.name == row.name; });
  // A control the class has no field of that kind for: the layout does not fit the class.
  using Field = Control* TForm1::*;
  const Field* member = named == kFields.end() ? nullptr : std::get_if<Field>(&named->field);
  if (!member) throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));
  this->**member = control;

  // A font of the control's own; the others take the window's.
  if (planned.ownFont) control->setFont(ToQFont(planned.font));
  control->setGeometry(ToQRect(planned.bounds));
  if (!row.accessibleName.empty()) control->setAccessibleName(ToQString(row.accessibleName));
  if (!row.accessibleDescription.empty()) control->setAccessibleDescription(ToQString(row.accessibleDescription));
  WatchControl(control);
  return *control;
}

platform::Label& TForm1::CreateLabel(const platform::ControlSpec& planned) {
  TLabel& label = Place(new TLabel(ClientArea()), planned);
  label.SetCaption(planned.row->text);
  // Labels size themselves to their text, whatever the table says.
  label.AdjustBounds();
  // The results can be selected with the mouse and copied.
  if (planned.row->selectable) label.MakeSelectable();
  return label;
}

platform::Edit& TForm1::CreateEdit(const platform::ControlSpec& planned) {
  TEdit& edit = Place(new TEdit(ClientArea()), planned);
  edit.SetText(planned.row->text);
  return edit;
}

platform::Button& TForm1::CreateButton(const platform::ControlSpec& planned, std::function<void()> click) {
  TButton& button = Place(new TButton(ClientArea()), planned);
  button.SetCaption(planned.row->text);
  // The click is handled inside the message guard, so a failure never unwinds through Qt.
  connect(&button, &QAbstractButton::clicked, this, [this, click = std::move(click)] {
    if (BlockedByMessageBox(this)) return;
    Application->Guarded(this, click);
  });
  return button;
}

void TForm1::SetLabelFor(platform::Label& label, platform::Control& field) {
  static_cast<TLabel&>(label).setBuddy(dynamic_cast<QWidget*>(&field));
}

void TForm1::SetTabOrder(const std::vector<platform::Control*>& order) {
  std::vector<QWidget*> widgets;
  for (platform::Control* control : order) widgets.push_back(dynamic_cast<QWidget*>(control));
  for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
  // The first control in tab order takes the focus when the window is first activated.
  if (!widgets.empty()) widgets.front()->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace velmor
