// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick: one window with a text field and a button, the least a program pays to
// draw text and take input (font database, style), without anything of velmor.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(544, 375);
  new QLineEdit(&window);
  (new QPushButton(QStringLiteral("OK"), &window))->move(0, 40);
  window.show();
  return app.exec();
}
