// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/form_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "ui/qt/t_button.h"
#include "ui/qt/t_edit.h"
#include "ui/qt/t_form.h"
#include "ui/qt/t_label.h"

namespace velmor {
namespace {

class FormFrame : public QAccessibleWidget {
 public:
  explicit FormFrame(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Form()->windowTitle();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return static_cast<int>(Children().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QAccessibleInterface* childAt(int x, int y) const override {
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
    for (QWidget* control : Form()->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->isHidden()) children << control;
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

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? Label()->text() : name;
    }
    if (t == QAccessible::Value) return Label()->text();
    return QAccessibleWidget::text(t);
  }

  // A caption reads as the label of its field.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && Label()->buddy()) {
      if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Label()->buddy()))
        related.append({field, QAccessible::Labelled});
    }
    return related;
  }

  QAccessibleInterface* parent() const override {
    if (qobject_cast<TForm*>(widget()->window())) return QAccessible::queryAccessibleInterface(widget()->window());
    return QAccessibleWidget::parent();
  }

  // Text.
  QString text(int startOffset, int endOffset) const override {
    return Label()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Label()->text().size()); }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = Label()->selectionStart();
    *endOffset = *startOffset < 0 ? -1 : *startOffset + static_cast<int>(Label()->selectedText().size());
    if (*startOffset < 0) *startOffset = -1;
  }
  int selectionCount() const override { return Label()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { Label()->setSelection(0, 0); }
  void setSelection(int, int startOffset, int endOffset) override {
    if (Label()->Selectable()) Label()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  TLabel* Label() const { return static_cast<TLabel*>(widget()); }
};

// The frame a control of a form is shown in, or none for a control of another window.
QAccessibleInterface* FrameOf(QWidget* control) {
  if (qobject_cast<TForm*>(control->window())) return QAccessible::queryAccessibleInterface(control->window());
  return nullptr;
}

// A field, a button or a scroll bar of the window as the toolkit presents it (role, states, text, actions, relations),
// with the frame as its parent: going up from a control a screen reader meets the frame, as
// the frame lists the control among its children, not the scrolling parts in between.
class ControlInFrame : public QAccessibleInterface {
 public:
  ControlInFrame(QWidget* control, QAccessibleInterface* own)
      : control_(control), own_(own), ownId_(QAccessible::uniqueId(own)) {}

  // The toolkit's interface stays registered under its own id; it goes with this one.
  ~ControlInFrame() override {
    if (QCoreApplication::instance() && QAccessible::accessibleInterface(ownId_) == own_)
      QAccessible::deleteAccessibleInterface(ownId_);
  }

  QAccessibleInterface* parent() const override {
    if (control_) {
      if (QAccessibleInterface* frame = FrameOf(control_)) return frame;
    }
    return own_->parent();
  }

  bool isValid() const override { return control_ && own_->isValid(); }
  QObject* object() const override { return control_; }
  QWindow* window() const override { return own_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return own_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return own_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return own_->childAt(x, y); }
  QAccessibleInterface* child(int index) const override { return own_->child(index); }
  int childCount() const override { return own_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return own_->indexOfChild(child); }
  QString text(QAccessible::Text t) const override { return own_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
  QRect rect() const override { return own_->rect(); }
  QAccessible::Role role() const override { return own_->role(); }
  QAccessible::State state() const override { return own_->state(); }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return own_->interface_cast(type); }
  void virtual_hook(int id, void* data) override { own_->virtual_hook(id, data); }

 private:
  QPointer<QWidget> control_;
  QAccessibleInterface* own_;
  QAccessible::Id ownId_;
};

// While the toolkit's own interface for a control is being made, the factory stands aside.
bool makingOwnInterface = false;

QAccessibleInterface* WrapControl(QWidget* control) {
  if (makingOwnInterface) return nullptr;
  makingOwnInterface = true;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(control);
  makingOwnInterface = false;
  return own ? new ControlInFrame(control, own) : nullptr;
}

QAccessibleInterface* FormFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String(TEdit::staticMetaObject.className()) ||
      className == QLatin1String(TButton::staticMetaObject.className()))
    return WrapControl(static_cast<QWidget*>(object));
  if (className == QLatin1String(QScrollBar::staticMetaObject.className())) {
    auto* bar = static_cast<QScrollBar*>(object);
    auto* form = qobject_cast<TForm*>(bar->window());
    if (form && (bar == form->horizontalScrollBar() || bar == form->verticalScrollBar())) return WrapControl(bar);
  }
  if (className == QLatin1String(TForm::staticMetaObject.className()))
    return new FormFrame(static_cast<TForm*>(object));
  if (className == QLatin1String(TLabel::staticMetaObject.className()))
    return new LabelText(static_cast<TLabel*>(object));
  return nullptr;
}

}  // namespace

void InstallFormAccessibility() {
  static const bool installed = (QAccessible::installFactory(FormFactory), true);
  (void)installed;
}

}  // namespace velmor
