// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_form.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <vector>

#include "ui/qt/form_accessible.h"
#include "ui/layout_rules.h"
#include "ui/qt/qt_platform.h"
#include "ui/screen_placement.h"

namespace velmor {

TForm::TForm(QWidget* parent) : QScrollArea(parent), client_(new QWidget) {
  InstallFormAccessibility(this);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  client_->setFocusPolicy(Qt::NoFocus);
  // The background is the colour of 3-D faces.
  client_->setBackgroundRole(QPalette::Button);
  client_->setAutoFillBackground(true);
  // The client fills the viewport and never gets smaller than the scroll range, so a bar
  // appears exactly when the viewport is narrower or lower than the range.
  setWidgetResizable(true);
  setWidget(client_);
  horizontalScrollBar()->setSingleStep(kScrollStep);
  verticalScrollBar()->setSingleStep(kScrollStep);
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { ScrollFocusIntoView(now); });
}

TForm::~TForm() {
  // The controls are destroyed after this point and move the focus as they go.
  disconnect(focusConnection_);
}

void TForm::SetOuterBounds(const QRect& bounds) {
  outerSize_ = bounds.size();
  outerSizeApplied_ = false;
  // A window that would reach past its screen's free area (a small screen, a large scale
  // factor) is moved, not resized, just far enough to lie inside it.
  QPoint topLeft = bounds.topLeft();
  const QScreen* screen = QGuiApplication::screenAt(topLeft);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) topLeft = ToQPoint(KeepInside(FromQRect(bounds), FromQRect(screen->availableGeometry())));
  // A top-level window's position is that of its frame.
  move(topLeft);
  resize(bounds.size());
}

QSize TForm::ScrollRange() const {
  std::vector<Rect> visible;
  // Called on every move, resize, show and hide of a control: the child list as it stands,
  // without a copy.
  for (QObject* object : client_->children()) {
    if (!object->isWidgetType()) continue;
    const auto* child = static_cast<const QWidget*>(object);
    if (!child->isHidden()) visible.push_back(FromQRect(child->geometry()));
  }
  return ToQSize(velmor::ScrollRange(visible));
}

void TForm::WatchControl(QWidget* control) {
  control->installEventFilter(this);
  UpdateScrollRange();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      UpdateScrollRange();
      break;
    default:
      break;
  }
  return QScrollArea::eventFilter(watched, event);
}

void TForm::UpdateScrollRange() {
  const QSize range = ScrollRange();
  if (client_->minimumSize() == range) return;
  client_->setMinimumSize(range);
  // Makes the scroll area lay out its client and its bars again.
  setWidgetResizable(true);
}

bool TForm::focusNextPrevChild(bool next) {
  // The plain walk through the tab order; scrolling into view follows the focus change.
  return QWidget::focusNextPrevChild(next);
}

void TForm::ScrollFocusIntoView(QWidget* now) {
  if (now && client_->isAncestorOf(now)) ensureWidgetVisible(now, 0, 0);
}

void TForm::keyPressEvent(QKeyEvent* event) {
  // Keys that no control took do nothing: the form neither scrolls nor closes by keyboard.
  event->ignore();
}

void TForm::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  // The frame may be known at once (no window manager), once the loop has run, or only when
  // the window manager moves the framed window (moveEvent).
  ApplyOuterSize();
  if (!outerSizeApplied_) QTimer::singleShot(0, this, [this] { ApplyOuterSize(); });
}

void TForm::moveEvent(QMoveEvent* event) {
  QScrollArea::moveEvent(event);
  // Framing the window moves its client area: the first time, the frame's size is known.
  ApplyOuterSize();
}

void TForm::ApplyOuterSize() {
  if (outerSizeApplied_ || !outerSize_.isValid() || !isVisible()) return;
  const QSize frameExtra = frameGeometry().size() - geometry().size();
  if (frameExtra.isNull()) return;
  outerSizeApplied_ = true;
  resize(outerSize_ - frameExtra);
}

}  // namespace velmor
