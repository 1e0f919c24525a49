// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick with velmor's controls: one window with the same 21 controls (15 labels with
// the same texts, 3 fields, 3 buttons) at the same places, in plain Qt, without anything of
// velmor (no translation, no layout table, no scaling, no accessibility of its own).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Quadratische Gleichung"));
  window.resize(544, 375);
  struct Label {
    const char* text;
    int left, top;
  };
  const Label labels[] = {{"Lösung der Quadratischen Gleichung ax²+bx+c=0", 72, 16},
                          {"a", 56, 56}, {"x² + ", 112, 80}, {"b", 176, 56}, {"x + ", 224, 80},
                          {"c", 272, 56}, {" = 0", 328, 80}, {"Diskr. =", 72, 128}, {"x1 =", 72, 152},
                          {"x2 =", 72, 176}, {"Ergebnis =", 72, 200}, {"", 160, 128}, {"", 160, 152},
                          {"", 160, 176}, {"", 160, 200}};
  for (const Label& label : labels) {
    auto* shown = new QLabel(QString::fromUtf8(label.text), &window);
    shown->move(label.left, label.top);
  }
  for (int left : {32, 144, 248}) (new QLineEdit(&window))->setGeometry(left, 72, 73, 21);
  const char* buttons[] = {"Lösung", "Neue Rechnung", "Ende"};
  for (int i = 0; i < 3; ++i) (new QPushButton(QString::fromUtf8(buttons[i]), &window))->setGeometry(392, 112 + 40 * i, 97, 25);
  window.show();
  return app.exec();
}
