// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/form_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/qt/t_button.h"
#include "ui/qt/t_edit.h"
#include "ui/qt/t_form.h"
#include "ui/qt/t_label.h"

namespace velmor {

bool BlockedByModalBox(const QWidget* widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && widget && widget->window() != modal;
}

namespace {

// The notice of a form's results: no widget of its own, only what assistive technology
// meets. It is shown (to assistive technology) once results have arrived, and shown anew for
// each later change.
class ResultsNotice : public QObject {
 public:
  ResultsNotice(TForm* form, const QList<QLabel*>& results) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("ResultsNotice"));
    for (QLabel* label : results) results_ << label;
    announce_.setSingleShot(true);
    announce_.setInterval(0);
    connect(&announce_, &QTimer::timeout, this, [this] { Announce(); });
  }

  bool Watches(const QLabel* label) const {
    return std::any_of(results_.begin(), results_.end(), [&](const QPointer<QLabel>& l) { return l == label; });
  }

  // The changes of one command come one after another; they are announced together once the
  // loop runs again.
  void Changed() { announce_.start(); }

  bool Shown() const { return shown_; }

  // "Diskriminante = 0,2500; x1 = 2,0000; …": each result that shows a text, by its name; the
  // semicolons keep the parts apart where the decimal symbol is a comma.
  QString Summary() const {
    QStringList parts;
    for (const QPointer<QLabel>& label : results_) {
      if (!label || label->text().isEmpty()) continue;
      const QString name = label->accessibleName();
      parts << (name.isEmpty() ? label->text() : name + QStringLiteral(" = ") + label->text());
    }
    return parts.join(QStringLiteral("; "));
  }

  // Where the results stand on the screen.
  QRect ScreenRect() const {
    QRect united;
    for (const QPointer<QLabel>& label : results_)
      if (label && label->isVisible()) united |= QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
    return united;
  }

  TForm* Form() const { return form_; }

 private:
  void Announce() {
    const bool hasText = !Summary().isEmpty();
    if (!QAccessible::isActive()) {
      shown_ = hasText;
      return;
    }
    // A notice already shown is hidden first, so that its showing again is a change.
    if (shown_) {
      shown_ = false;
      QAccessibleEvent hide(this, QAccessible::ObjectHide);
      QAccessible::updateAccessibility(&hide);
    }
    if (!hasText) return;
    shown_ = true;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
  }

  QPointer<TForm> form_;
  QList<QPointer<QLabel>> results_;
  QTimer announce_;
  bool shown_ = false;
};

ResultsNotice* NoticeOf(const TForm* form) {
  return form ? form->findChild<ResultsNotice*>(QStringLiteral("ResultsNotice"), Qt::FindDirectChildrenOnly)
              : nullptr;
}

class NoticeAccessible : public QAccessibleObject {
 public:
  explicit NoticeAccessible(ResultsNotice* notice) : QAccessibleObject(notice) {}

  QAccessibleInterface* parent() const override {
    return Notice()->Form() ? QAccessible::queryAccessibleInterface(Notice()->Form()) : nullptr;
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Notice()->Summary() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Notice()->Shown();
    state.readOnly = true;
    return state;
  }
  QRect rect() const override { return Notice()->ScreenRect(); }

 private:
  ResultsNotice* Notice() const { return static_cast<ResultsNotice*>(object()); }
};

class FormFrame : public QAccessibleWidget {
 public:
  explicit FormFrame(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Form()->windowTitle();
    return QAccessibleWidget::text(t);
  }

  // While a box is up the window takes no input, and says so.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (BlockedByModalBox(widget())) state.disabled = true;
    return state;
  }

  int childCount() const override { return static_cast<int>(Children().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QObject*> children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    return static_cast<int>(Children().indexOf(child->object()));
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    for (QObject* control : Children()) {
      if (!control->isWidgetType()) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
      if (iface && iface->rect().contains(x, y)) return iface;
    }
    return nullptr;
  }

 private:
  TForm* Form() const { return static_cast<TForm*>(widget()); }

  // The controls in reading order (row by row, left to right), then a scroll bar that is
  // shown, then the results notice.
  QList<QObject*> Children() const {
    QList<QWidget*> controls;
    for (QWidget* control : Form()->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->isHidden()) controls << control;
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
      return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QList<QObject*> children(controls.begin(), controls.end());
    for (QScrollBar* bar : {Form()->horizontalScrollBar(), Form()->verticalScrollBar()})
      if (bar->isVisible()) children << bar;
    if (ResultsNotice* notice = NoticeOf(Form())) children << notice;
    return children;
  }
};

// A label reads its text through the text interface, as a screen reader reads any text; a
// label named for what it shows (a result) keeps that name while its text changes or is
// empty. Its parent is the frame it is shown in.
class LabelText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LabelText(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  // Insensitive with the rest of its window while a box is up.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (qobject_cast<TForm*>(widget()->window()) && BlockedByModalBox(widget())) state.disabled = true;
    return state;
  }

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
  // While a box is up the control is insensitive, as the mouse and the keys find it.
  QAccessible::State state() const override {
    QAccessible::State state = own_->state();
    if (Blocked()) state.disabled = true;
    return state;
  }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  // While a box is up there is nothing to press and nothing to type: no actions, no editing.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if ((type == QAccessible::ActionInterface || type == QAccessible::EditableTextInterface) && Blocked())
      return nullptr;
    return own_->interface_cast(type);
  }
  void virtual_hook(int id, void* data) override { own_->virtual_hook(id, data); }

 private:
  bool Blocked() const { return control_ && qobject_cast<TForm*>(control_->window()) && BlockedByModalBox(control_); }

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
  if (className == QLatin1String("velmor::TMessageForm"))
    return NewBoxAccessible(static_cast<QWidget*>(object), QAccessible::Dialog);
  if (className == QLatin1String(TForm::staticMetaObject.className()))
    return new FormFrame(static_cast<TForm*>(object));
  if (className == QLatin1String(TLabel::staticMetaObject.className()))
    return new LabelText(static_cast<TLabel*>(object));
  return nullptr;
}

QAccessibleInterface* NoticeFactory(const QString&, QObject* object) {
  if (auto* notice = dynamic_cast<ResultsNotice*>(object)) return new NoticeAccessible(notice);
  return nullptr;
}

// Text events that a label sends itself (its text control reports each new text twice, with
// blanks in place of the old text) are dropped; NotifyLabelTextChanged sends the one true
// event.
bool sendingLabelEvent = false;
QAccessible::UpdateHandler toolkitUpdateHandler = nullptr;

void FilterLabelEvents(QAccessibleEvent* event) {
  const QAccessible::Event type = event->type();
  const bool textEvent =
      type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated;
  if (textEvent && !sendingLabelEvent && qobject_cast<TLabel*>(event->object())) return;
  // On to the platform's bridge: the handler stands aside while the event is passed on.
  if (toolkitUpdateHandler) {
    toolkitUpdateHandler(event);
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(FilterLabelEvents);
}

// Tells assistive technology that the form and its controls became insensitive or sensitive
// again when a modal box opens or closes.
class BlockingWatcher : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) &&
        watched == parent() && QAccessible::isActive())
      AnnounceStates(static_cast<TForm*>(watched));
    return false;
  }

 private:
  static void AnnounceStates(TForm* form) {
    QAccessible::State changed;
    changed.disabled = true;
    QList<QWidget*> affected{form};
    for (QWidget* control : form->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->isHidden()) affected << control;
    for (QWidget* widget : affected) {
      QAccessibleStateChangeEvent stateEvent(widget, changed);
      QAccessible::updateAccessibility(&stateEvent);
    }
  }
};

}  // namespace

void InstallFormAccessibility(TForm* form) {
  static const bool installed = [] {
    QAccessible::installFactory(FormFactory);
    QAccessible::installFactory(NoticeFactory);
    toolkitUpdateHandler = QAccessible::installUpdateHandler(FilterLabelEvents);
    return true;
  }();
  (void)installed;
  form->installEventFilter(new BlockingWatcher(form));
}

namespace {

class BoxAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->isModal()) state.modal = true;
    return state;
  }
};

}  // namespace

QAccessibleInterface* NewBoxAccessible(QWidget* box, QAccessible::Role role) { return new BoxAccessible(box, role); }

void NotifyLabelTextChanged(QLabel* label, const QString& before, const QString& after) {
  if (before == after) return;
  if (QAccessible::isActive()) {
    sendingLabelEvent = true;
    if (before.isEmpty()) {
      QAccessibleTextInsertEvent inserted(label, 0, after);
      QAccessible::updateAccessibility(&inserted);
    } else if (after.isEmpty()) {
      QAccessibleTextRemoveEvent removed(label, 0, before);
      QAccessible::updateAccessibility(&removed);
    } else {
      QAccessibleTextUpdateEvent updated(label, 0, before, after);
      QAccessible::updateAccessibility(&updated);
    }
    sendingLabelEvent = false;
  }
  if (ResultsNotice* notice = NoticeOf(qobject_cast<TForm*>(label->window())); notice && notice->Watches(label))
    notice->Changed();
}

void AnnounceResults(TForm* form, const QList<QLabel*>& results) {
  if (!NoticeOf(form)) new ResultsNotice(form, results);
}

}  // namespace velmor
