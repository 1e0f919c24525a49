// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "ui/t_form.h"
#include "ui/t_label.h"

namespace velmor {
namespace {

// Presents the form's controls as direct children of the window, leaving out the client area
// widget between them. Counting, indexing, the reverse lookup and the hit test all go through
// Children(), so they agree on the same list and order.
class FormFrame : public QAccessibleWidget {
 public:
  explicit FormFrame(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Form()->windowTitle();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return static_cast<int>(Children().size()); }

  // The list is rebuilt on each call, so an index holds only until a control is shown, hidden or
  // moved. An index outside the list gives nullptr.
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    // An object that is not a widget casts to null, which is not in the list, so it yields -1 just
    // as a hidden control does.
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // The point and the rectangles are both in screen coordinates. Where controls overlap, the
    // first in reading order wins.
    for (QWidget* control : Children()) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
      if (iface && iface->rect().contains(x, y)) return iface;
    }
    return nullptr;
  }

 private:
  TForm* Form() const { return static_cast<TForm*>(widget()); }

  // The controls in reading order (row by row, left to right), then a scroll bar that is
  // shown.
  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    // isHidden() speaks of the control alone, so controls stay listed while the window around them
    // is not visible; isVisible() would drop them then.
    for (QWidget* control : Form()->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->isHidden()) children << control;
    // Tops are compared exactly: a control at x 200, y 8 comes before one at x 8, y 11. Controls
    // at the same position keep the order findChildren gave them.
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
      return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (QScrollBar* bar : {Form()->horizontalScrollBar(), Form()->verticalScrollBar()})
      if (bar->isVisible()) children << bar;
    return children;
  }
};

// A label reads its text through the text interface, as a screen reader reads any text; a
// label named for what it shows (a result) keeps that name while its text changes or is
// empty. Its parent is the frame it is shown in.
class LabelText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LabelText(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  // Qt reaches the text methods below only through this cast; without it a label would offer its
  // name and value but no text interface.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      // A label with the accessible name "Sum" that shows "42" has the name "Sum" and the value
      // "42"; without an accessible name both are "42".
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? Label()->text() : name;
    }
    if (t == QAccessible::Value) return Label()->text();
    return QAccessibleWidget::text(t);
  }

  // A caption reads as the label of its field.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related = QAccessibleWidget::relations(match);
    // `match` is a mask of the relations asked for. The entry describes the buddy, which is
    // labelled by this label.
    if ((match & QAccessible::Labelled) && Label()->buddy()) {
      if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Label()->buddy()))
        related.append({field, QAccessible::Labelled});
    }
    return related;
  }

  // Skips the client area so that going up from a label reaches the same form whose child list
  // holds it. A label in any other window keeps its ordinary parent.
  QAccessibleInterface* parent() const override {
    if (qobject_cast<TForm*>(widget()->window())) return QAccessible::queryAccessibleInterface(widget()->window());
    return QAccessibleWidget::parent();
  }

  // Text.
  QString text(int startOffset, int endOffset) const override {
    // The end offset is exclusive while mid() takes a length: offsets 2 and 5 give three
    // characters.
    return Label()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Label()->text().size()); }
  // There is at most one selection, so the index is ignored. Four characters selected from 3 on
  // give 3 and 7; no selection gives -1 for both.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = Label()->selectionStart();
    *endOffset = *startOffset < 0 ? -1 : *startOffset + static_cast<int>(Label()->selectedText().size());
    if (*startOffset < 0) *startOffset = -1;
  }
  int selectionCount() const override { return Label()->hasSelectedText() ? 1 : 0; }
  // Adding replaces the present selection, as a label holds only one.
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { Label()->setSelection(0, 0); }
  void setSelection(int, int startOffset, int endOffset) override {
    // Labels that are not selectable ignore the request, so assistive technology can select no
    // more than the mouse can.
    if (Label()->Selectable()) Label()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // The whole text is reported as one run without attributes, so a client stepping from run to run
  // reaches the end in one step.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  TLabel* Label() const { return static_cast<TLabel*>(widget()); }
};

// The matching class name is what makes each static_cast valid. Returning nullptr leaves the
// object to other factories and to Qt's own; Qt takes ownership of an interface that is returned.
QAccessibleInterface* FormFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String(TForm::staticMetaObject.className()))
    return new FormFrame(static_cast<TForm*>(object));
  if (className == QLatin1String(TLabel::staticMetaObject.className()))
    return new LabelText(static_cast<TLabel*>(object));
  return nullptr;
}

}  // namespace

void InstallFormAccessibility() {
  // The static initialiser runs once, so repeated calls install the factory a single time. Qt
  // keeps the interface it has made for an object, so this belongs before the first query for a
  // form or label.
  static const bool installed = (QAccessible::installFactory(FormFactory), true);
  (void)installed;
}

}  // namespace velmor
