// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/t_form1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/exceptions.h"
#include "core/messages.h"
#include "ui/form1_layout.h"
#include "ui/halt.h"
#include "ui/scaling.h"
#include "command/solve_command.h"
#include "ui/t_application.h"
#include "ui/t_message_form.h"

namespace velmor {

TForm1* Form1 = nullptr;

const std::array<TForm1::NamedHandler, 3> TForm1::kClickHandlers = {{
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
}};

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : kDesignPixelsPerInch;
}

// Creates the control of a row's kind on `parent` and stores it in the form's field.
QWidget* CreateControl(TForm1& form, const form1_layout::ControlField& field, QWidget* parent) {
  return std::visit(
      [&](auto member) -> QWidget* {
        using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
        auto* control = new Control(parent);
        form.*member = control;
        return control;
      },
      field);
}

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
// whole start. So while the controls are made, the default font is the window's, and then
// again what it was; the menus and boxes, which use the default, never see the difference.
class DefaultFontWhileMaking {
 public:
  explicit DefaultFontWhileMaking(const QFont& font) : saved_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
  }
  ~DefaultFontWhileMaking() { QGuiApplication::setFont(saved_); }
  DefaultFontWhileMaking(const DefaultFontWhileMaking&) = delete;
  DefaultFontWhileMaking& operator=(const DefaultFontWhileMaking&) = delete;

 private:
  const QFont saved_;
};

void SetControlText(QWidget* control, std::string_view text) {
  if (auto* label = qobject_cast<TLabel*>(control))
    label->SetCaption(text);
  else if (auto* edit = qobject_cast<TEdit*>(control))
    edit->SetText(text);
  else if (auto* button = qobject_cast<TButton*>(control))
    button->setText(FromUtf8(text));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(FromUtf8(form1_layout::kTitle));
  SetOuterBounds(form1_layout::kOuterBounds);
  LoadLayout();
  // The results can be selected with the mouse and copied.
  for (TLabel* result : {Label12, Label13, Label14, Label15}) result->MakeSelectable();
}

void TForm1::LoadLayout() {
  // The window font follows the screen's density; where its text height then differs from
  // the design's 13 pixels, every control is scaled by the same ratio.
  const int pixelsPerInch = ScreenPixelsPerInch();
  const QFont windowFont = WindowFont(WindowFontKind::Window, pixelsPerInch);
  setFont(windowFont);
  const DefaultFontWhileMaking defaultFont(windowFont);
  const int textHeight = TextHeightOfZero(windowFont);
  const bool scaled = textHeight != kDesignTextHeight;

  std::vector<std::pair<int, QWidget*>> tabStops;
  for (const form1_layout::ControlRow& row : form1_layout::kControls) {
    QWidget* control = CreateControl(*this, row.field, ClientArea());
    control->setObjectName(FromUtf8(row.name));

    QRect bounds(row.left, row.top, row.width, row.height);
    if (scaled) bounds = ScaleBounds(bounds, textHeight, kDesignTextHeight);

    // A font of the control's own keeps its design height and grows with the layout only.
    if (row.font != WindowFontKind::Window) {
      QFont own = WindowFont(row.font);
      if (scaled) own.setPixelSize(MulDiv(own.pixelSize(), textHeight, kDesignTextHeight));
      control->setFont(own);
    }
    if (qobject_cast<TEdit*>(control)) bounds.setHeight(TEdit::HeightForFont(control->font()));
    control->setGeometry(bounds);
    SetControlText(control, row.text);
    // Labels size themselves to their text, whatever the table says.
    if (auto* label = qobject_cast<TLabel*>(control)) label->AdjustBounds();

    if (!row.accessibleName.empty()) control->setAccessibleName(FromUtf8(row.accessibleName));
    if (!row.accessibleDescription.empty())
      control->setAccessibleDescription(FromUtf8(row.accessibleDescription));
    if (row.tabOrder != form1_layout::kNoTabStop) tabStops.emplace_back(row.tabOrder, control);
    if (!row.clickHandler.empty()) BindClick(qobject_cast<TButton*>(control), row.clickHandler);
    WatchControl(control);
  }

  for (const form1_layout::CaptionOf& caption : form1_layout::kCaptions) {
    auto* label = ClientArea()->findChild<TLabel*>(FromUtf8(caption.label), Qt::FindDirectChildrenOnly);
    auto* field = ClientArea()->findChild<QWidget*>(FromUtf8(caption.field), Qt::FindDirectChildrenOnly);
    if (label && field) label->setBuddy(field);
  }

  std::sort(tabStops.begin(), tabStops.end());
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);

  // Labels are painted under the other controls: a long result runs under the buttons.
  for (TLabel* label : ClientArea()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly)) label->lower();

  // The first control in tab order takes the focus when the window is first activated.
  if (!tabStops.empty()) tabStops.front().second->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::BindClick(TButton* button, std::string_view handlerName) {
  const auto named = std::find_if(kClickHandlers.begin(), kClickHandlers.end(),
                                  [&](const NamedHandler& h) { return h.name == handlerName; });
  // A handler name the window does not know means the stored layout does not fit the class.
  if (!button || named == kClickHandlers.end())
    throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));
  const ClickHandler handler = named->handler;
  // The click is handled inside the message guard, so a failure never unwinds through Qt.
  connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
    if (BlockedByMessageBox(this)) return;
    Application->Guarded(this, [&] { (this->*handler)(button); });
  });
}

void TForm1::Button1Click(QObject*) {
  const SolveCommandResult result = RunSolveCommand(Edit1->Text(), Edit2->Text(), Edit3->Text(), values_);
  if (result.kind == SolveCommandResult::Kind::Hint) {
    ShowMessage(result.hint);
    Edit1->SetText(command_texts::kErrorMark);
    return;
  }
  // For NoRealRoot both roots are empty: no roots of an earlier equation stay on screen.
  Label13->SetCaption(result.x1);
  Label14->SetCaption(result.x2);
  Label15->SetCaption(result.verdict);
  Label12->SetCaption(result.discriminant);
}

void TForm1::Button2Click(QObject*) {
  Edit1->SetText("");
  Edit2->SetText("");
  Edit3->SetText("");
  ResetSolverValues(values_);
  Label12->SetCaption("");
  Label13->SetCaption("");
  Label14->SetCaption("");
  Label15->SetCaption("");
}

void TForm1::Button3Click(QObject*) { Halt(0); }

}  // namespace velmor
