// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against its layout table: kinds, places, texts, fonts, tab order, names
// for assistive technology, label sizing and scroll bars.
#include <QAccessible>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <QTest>

#include "ui/form1_layout.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/window_fonts.h"
#include "ui/scaling.h"
#include "ui/qt/t_form1.h"
#include "core/texts.h"
#include "ui_test_support.h"

using namespace velmor;
namespace layout = velmor::form1_layout;

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString TextOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return {};
}

}  // namespace

class Form1LayoutTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form = nullptr;

  QWidget* Control(std::string_view name) { return form->findChild<QWidget*>(Q(name)); }

  // The test runs at the design density and again at 144 pixels per inch, where the window
  // font is 17 px and its text height is no longer 13, so that every control is scaled.
  static int PixelsPerInch() { return int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch())); }
  static int TextHeight() { return TextHeightOfZero(WindowFont(WindowFontKind::Window, PixelsPerInch())); }
  static bool Scaled() { return TextHeight() != kDesignTextHeight; }
  static QRect ExpectedBounds(const layout::ControlRow& row) {
    const Rect design{row.left, row.top, row.width, row.height};
    return ToQRect(Scaled() ? ScaleBounds(design, TextHeight(), kDesignTextHeight) : design);
  }
  static const layout::ControlRow& Row(std::string_view name) {
    return *std::find_if(layout::kControls.begin(), layout::kControls.end(),
                         [&](const layout::ControlRow& row) { return row.name == name; });
  }
  // The window font follows the density; a control's own font is scaled with the layout only.
  static int ExpectedPixelSize(WindowFontKind kind) {
    if (kind == WindowFontKind::Window) return WindowFont(kind, PixelsPerInch()).pixelSize();
    const int design = DesignPixelHeight(kind);
    return Scaled() ? MulDiv(design, TextHeight(), kDesignTextHeight) : design;
  }

 private slots:
  void init() {
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }
  void cleanup() { delete form; }

  void densityOfThisRun() {
    if (qEnvironmentVariableIsSet("QT_FONT_DPI")) {
      QCOMPARE(PixelsPerInch(), 144);
      QCOMPARE(form->font().pixelSize(), 17);
      QVERIFY(Scaled());
    } else {
      QCOMPARE(PixelsPerInch(), 96);
      QCOMPARE(TextHeight(), 13);
    }
  }

  void windowProperties() {
    QCOMPARE(form->windowTitle(), ToQString(window_texts::kTitle));
    // Without a window manager the frame adds nothing: the outer bounds are the client's.
    QCOMPARE(form->frameGeometry(), ToQRect(layout::kOuterBounds));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QCOMPARE(form->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(form->font().pixelSize(), ExpectedPixelSize(WindowFontKind::Window));
  }

  void everyRowIsAControlOfItsKindAtItsPlace() {
    QCOMPARE(form->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 21);
    for (const layout::ControlRow& row : layout::kControls) {
      QWidget* control = Control(row.name);
      QVERIFY2(control, row.name.data());
      // The form's field refers to the very control of that name and kind.
      const auto named = std::find_if(TForm1::kFields.begin(), TForm1::kFields.end(),
                                      [&](const TForm1::NamedField& f) { return f.name == row.name; });
      QVERIFY(named != TForm1::kFields.end());
      QWidget* field = std::visit([&](auto member) -> QWidget* { return form->*member; }, named->field);
      QCOMPARE(field, control);
      QCOMPARE(control->parentWidget(), form->ClientArea());
      const QRect bounds = ExpectedBounds(row);
      QCOMPARE(control->pos(), bounds.topLeft());
      QCOMPARE(TextOf(control), Q(row.text));
      // Edits take their height from their font: its line height plus 8 (21 at 11 px).
      if (qobject_cast<TEdit*>(control))
        QCOMPARE(control->size(), QSize(bounds.width(), QFontMetrics(control->font()).height() + 8));
      if (qobject_cast<TButton*>(control)) QCOMPARE(control->size(), bounds.size());

      QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("DejaVu Sans"));
      QCOMPARE(control->font().pixelSize(), ExpectedPixelSize(row.font));
      QCOMPARE(control->font().bold(), row.font != WindowFontKind::Window);
    }
  }

  void textsKeepTheirSpaces() {
    QCOMPARE(form->Label3->text(), ToQString(window_texts::kXSquaredPlus));
    QCOMPARE(form->Label5->text(), ToQString(window_texts::kXPlus));
    QCOMPARE(form->Label7->text(), ToQString(window_texts::kEqualsZero));
    QCOMPARE(form->Label1->font().pixelSize(), ExpectedPixelSize(WindowFontKind::Bold10));
  }

  void labelsAreSizedByTheirFontsMeasure() {
    for (const layout::ControlRow& row : layout::kControls) {
      auto* label = qobject_cast<TLabel*>(Control(row.name));
      if (!label) continue;
      const QSize measured = QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text().isEmpty() ? " " : label->text());
      QCOMPARE(label->size(), measured);
      if (!Scaled()) QCOMPARE(label->height(), row.font == WindowFontKind::Bold10 ? measured.height() : 13);
    }
  }

  void resultLabelsGrowToTheRightAndShrinkBack() {
    const QSize empty = form->Label13->size();
    form->Label13->SetCaption("-1099511627778,0000");
    QCOMPARE(form->Label13->pos(), ExpectedBounds(Row("Label13")).topLeft());
    QCOMPARE(form->Label13->size(), QFontMetrics(form->Label13->font()).size(Qt::TextSingleLine, "-1099511627778,0000"));
    form->Label13->SetCaption("");
    QCOMPARE(form->Label13->size(), empty);
    // Tabs are expanded when measured, and an "&" is text, not an access key.
    form->Label13->SetCaption("a\tb & c");
    QCOMPARE(form->Label13->size(),
             QFontMetrics(form->Label13->font()).size(Qt::TextSingleLine | Qt::TextExpandTabs, "a\tb & c"));
  }

  void longResultRunsUnderTheButtons() {
    form->Label13->SetCaption(std::string(80, '8'));
    QVERIFY(form->Label13->geometry().intersects(form->Button2->geometry()));
    const QPoint insideButton = form->Button2->geometry().center();
    QCOMPARE(form->ClientArea()->childAt(insideButton), form->Button2);
  }

  void tabOrderFollowsTheTable() {
    // The tab stops, walked along the focus chain from the first one, in the table's order.
    QList<QWidget*> expected(6);
    for (const layout::ControlRow& row : layout::kControls) {
      const bool tabStop = row.tabOrder != layout::kNoTabStop;
      QCOMPARE(Control(row.name)->focusPolicy() != Qt::NoFocus, tabStop);
      if (tabStop) expected[row.tabOrder] = Control(row.name);
    }
    QList<QWidget*> walked;
    QWidget* widget = expected.front();
    do {
      if (widget->focusPolicy() & Qt::TabFocus) walked.append(widget);
      widget = widget->nextInFocusChain();
    } while (widget != expected.front());
    QCOMPARE(walked, expected);
  }

  void namesForAssistiveTechnology() {
    QCOMPARE(form->Edit1->accessibleName(), QStringLiteral("a"));
    QCOMPARE(form->Edit2->accessibleName(), QStringLiteral("b"));
    QCOMPARE(form->Edit3->accessibleName(), QStringLiteral("c"));
    // The buttons keep Qt's default: their text is their name.
    QVERIFY(form->Button1->accessibleName().isEmpty());

    // The window is a frame named by its title, with the 21 controls directly under it, a
    // scroll bar where one is shown, and last the notice that announces the results.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(form);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), ToQString(window_texts::kTitle));
    const int bars = int(form->horizontalScrollBar()->isVisible()) + int(form->verticalScrollBar()->isVisible());
    QCOMPARE(frame->childCount(), 21 + bars + 1);
    QCOMPARE(frame->child(frame->childCount() - 1)->role(), QAccessible::Notification);
    QList<QObject*> children;
    for (int i = 0; i < frame->childCount(); ++i) {
      children << frame->child(i)->object();
      QCOMPARE(frame->indexOfChild(frame->child(i)), i);
    }
    for (QWidget* control : form->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(children.contains(control), qPrintable(control->objectName()));
    // Going up from each control leads to the same frame, with no level in between.
    for (int i = 0; i < frame->childCount(); ++i)
      QVERIFY2(frame->child(i)->parent() == frame, qPrintable(frame->child(i)->object()->objectName()));
    // Fields and buttons keep what the toolkit gives them: role, editable text, the press.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form->Edit2);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->object(), form->Edit2);
    QVERIFY(field->editableTextInterface());
    const QString typed = form->Edit2->text();
    field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), QStringLiteral("-3,5"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("-3,5"));
    form->Edit2->setText(typed);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form->Button2);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), form->Button2->text());
    QVERIFY(button->actionInterface());
    QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Each field is labelled by its caption.
    const std::pair<TEdit*, TLabel*> captions[] = {
        {form->Edit1, form->Label2}, {form->Edit2, form->Label4}, {form->Edit3, form->Label6}};
    for (const auto& [field, caption] : captions) {
      const auto labelledBy = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
      QCOMPARE(labelledBy.size(), 1);
      QCOMPARE(labelledBy[0].first->object(), caption);
    }

    // A result text is named for what it shows, also while empty; its value is its text.
    form->Label13->SetCaption("2,0000");
    const std::pair<TLabel*, QString> results[] = {{form->Label12, "Diskriminante"}, {form->Label13, "x1"},
                                                   {form->Label14, "x2"}, {form->Label15, "Ergebnis"}};
    for (const auto& [label, name] : results) {
      QAccessibleInterface* result = QAccessible::queryAccessibleInterface(label);
      QCOMPARE(result->text(QAccessible::Name), name);
      QCOMPARE(result->parent(), frame);
      QVERIFY(result->textInterface());
      QCOMPARE(result->textInterface()->text(0, result->textInterface()->characterCount()), label->text());
      QCOMPARE(label->accessibleDescription(), name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Label13)->textInterface()->text(0, 6),
             QStringLiteral("2,0000"));
    // Captions speak their text.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Label9)->text(QAccessible::Name), QStringLiteral("x1 ="));
  }

  void scrollBarsFollowTheRange() {
    if (Scaled()) QSKIP("the scroll bar sizes are those of the design density");
    QCOMPARE(form->ScrollRange(), QSize(489, 217));
    form->resize(400, 300);
    QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
    QVERIFY(!form->verticalScrollBar()->isVisible());
    QCOMPARE(form->horizontalScrollBar()->singleStep(), 8);
    QCOMPARE(form->horizontalScrollBar()->maximum(), 489 - form->viewport()->width());

    // Scrolling moves all controls together.
    form->horizontalScrollBar()->setValue(40);
    QCOMPARE(form->Button1->mapTo(form->ClientArea(), QPoint()), QPoint(392, 112));
    QCOMPARE(form->Button1->mapTo(form, QPoint()), QPoint(392 - 40, 112));

    form->resize(544, 375);
    QTRY_VERIFY(!form->horizontalScrollBar()->isVisible());
    QVERIFY(!form->verticalScrollBar()->isVisible());

    form->resize(300, 200);
    QTRY_VERIFY(form->verticalScrollBar()->isVisible());
    QVERIFY(form->horizontalScrollBar()->isVisible());
  }

  void growingResultBringsAHorizontalBar() {
    if (Scaled()) QSKIP("scaled, the controls reach past the window from the start");
    QVERIFY(!form->horizontalScrollBar()->isVisible());
    form->Label15->SetCaption(std::string(120, 'x'));
    QCOMPARE(form->ScrollRange().width(), form->Label15->x() + form->Label15->width());
    QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
    form->Label15->SetCaption("");
    QTRY_VERIFY(!form->horizontalScrollBar()->isVisible());
  }

  void focusedControlIsScrolledIntoView() {
    form->resize(200, 150);
    QApplication::setActiveWindow(form);
    form->Button3->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form->viewport()->rect().contains(
        QRect(form->Button3->mapTo(form->viewport(), QPoint()), form->Button3->size())));
  }

  void fontsOfTheDesignAndOfDenserScreens() {
    QCOMPARE(TextHeightOfZero(WindowFont(WindowFontKind::Window)), kDesignTextHeight);
    QCOMPARE(WindowFont(WindowFontKind::Window, 144).pixelSize(), 17);  // 16.5 rounds up
    QCOMPARE(WindowFont(WindowFontKind::Bold10, 120).pixelSize(), 16);  // 16.25
  }
};

VELMOR_UI_TEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"
