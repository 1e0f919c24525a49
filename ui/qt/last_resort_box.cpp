// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/last_resort_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

#include "core/texts.h"
#include "ui/qt/fixed_dialog_frame.h"
#include "ui/qt/t_message_form.h"

namespace velmor {

void ShowLastResortBox(const std::string& text) {
  const std::string_view caption = box_texts::kLastResortCaption;
  if (!QApplication::instance()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(caption.size()), caption.data(), text.c_str());
    return;
  }
  // On the heap: its owner destroys it should the program end while it is up.
  QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Critical,
                  QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromStdString(text), QMessageBox::Ok, BoxOwner());
  box->setObjectName(QStringLiteral("LastResortBox"));
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  KeepFixedDialogFrame(box);
  box->exec();
  delete box;
}

}  // namespace velmor
