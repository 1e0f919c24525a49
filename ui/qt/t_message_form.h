// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint box: a text and one "OK" button, built for each ShowMessage and destroyed after.
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <string_view>

#include "ui/message_form.h"
#include "ui/qt/t_button.h"

namespace velmor {

// What frame and caption add to a box's client area. They are known only once a window is
// shown; the program's active or main window stands in for a box not shown yet, and the box
// corrects its place once its own frame is known.
QSize FrameOfShownWindow();
// The frame a box is expected to get: that of the last box shown, else FrameOfShownWindow.
QSize FrameOfDialog();

// The window the program's boxes belong to: the main window once it is shown, otherwise the
// active window; nullptr when none is up. A box is a dialog of it (transient for it), so that
// the window manager keeps the box in front of it and never minimises the box alone.
QWidget* BoxOwner();

// Runs `box` modally and returns its result. The window that was active when it opened is
// activated again afterwards if the box was still the active window when it closed: without a
// window manager nobody else would give it the focus back, and keys would go nowhere.
int RunModalBox(QDialog* box);

class TMessageForm : public QDialog {
  Q_OBJECT

 public:
  // Built for `text`, with the application's title as caption and the desktop's message font,
  // as a dialog of `owner`.
  explicit TMessageForm(const QString& text, QWidget* owner = nullptr);

  QLabel* Message;
  TButton* OK;

  const MessageFormGeometry& Geometry() const { return geometry_; }

  // Shows the box modally; OK accepts it, the close button and a request to end reject it
  // (result()).
  void ShowModal();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Once the window manager has framed the shown box, centres it by its own outer size.
  void PlaceByOwnFrame();

  MessageFormMeasures measures_;
  MessageFormGeometry geometry_;
  bool placedByOwnFrame_ = false;
};

// Shows `text` in a hint box and returns when the user has closed it.
void ShowMessage(std::string_view text);

}  // namespace velmor
