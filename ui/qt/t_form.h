// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level form: a client area on which controls are placed at fixed pixel positions,
// with scroll bars that appear when the client area is smaller than the controls reach.
#pragma once

#include <QRect>
#include <QScrollArea>

#include "ui/form1_layout.h"

namespace velmor {

class TForm : public QScrollArea {
  Q_OBJECT

 public:
  // One click on a scroll arrow moves this many pixels.
  static constexpr int kScrollStep = form1_layout::kScrollStep;

  explicit TForm(QWidget* parent = nullptr);
  ~TForm() override;

  // The parent of the form's controls; it scrolls as a whole.
  QWidget* ClientArea() const { return client_; }

  // The outer bounds, frame and title bar included, moved into the screen's free area where
  // they do not fit it. The frame's size is known only once the window manager has framed the
  // shown window, so the size is corrected then.
  void SetOuterBounds(const QRect& bounds);

  // Largest right and bottom edge of the visible controls, without margin.
  QSize ScrollRange() const;

  // Starts watching a control's bounds, so that the scroll range follows them.
  void WatchControl(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateScrollRange();
  void ApplyOuterSize();
  void ScrollFocusIntoView(QWidget* now);

  QWidget* client_;
  QMetaObject::Connection focusConnection_;
  QSize outerSize_;
  bool outerSizeApplied_ = false;
};

}  // namespace velmor
