// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a user meets is German, Qt's own included, under German settings and under any
// other (the test runs under both): the menus of the fields, of the result texts and of the
// scroll bars, with the key names in them, and one word for each command in all of them.
#include <QScrollBar>
#include <QTest>

#include "ui/qt/t_form1.h"
#include "core/texts.h"
#include "ui/qt/qt_platform.h"
#include "ui_test_support.h"

using namespace velmor;
using velmor::test::WithContextMenu;

namespace {

// The captions of the menu that a right click at `at` on `target` opens, as shown: access
// key marks, and after a tab the shortcut.
QStringList MenuCaptions(QWidget* target, QPoint at) {
  QStringList captions;
  const bool seen = WithContextMenu(target, at, [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      // Qt's own menus write the shortcut into the text; a shortcut of the action's own is
      // drawn in a column of its own.
      QString caption = action->text();
      if (!action->shortcut().isEmpty())
        caption += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
      captions << caption;
    }
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  if (!seen) captions << QStringLiteral("(no menu opened)");
  return captions;
}

// The platform decides which keys redo: Ctrl+Y or Ctrl+Shift+Z.
QString RedoKeys() {
  const QKeySequence redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
  return redo == QKeySequence(Qt::CTRL | Qt::Key_Y) ? QStringLiteral("Strg+Y") : QStringLiteral("Strg+Umschalt+Z");
}

}  // namespace

class GermanTextsTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form = nullptr;

  QScrollBar* ShownHorizontalScrollBar() {
    // A client area of 400 × 300 pixels is narrower than the buttons reach.
    form->resize(400, 300);
    QTest::qWait(0);
    return form->horizontalScrollBar()->isVisible() ? form->horizontalScrollBar() : nullptr;
  }

 private slots:
  void init() {
    form = new TForm1;
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
  }
  void cleanup() { delete form; }

  void qtsTranslationIsLoaded() {
    QVERIFY(Application->QtTranslation());
    QCOMPARE(Application->QtTranslation()->language(), QStringLiteral("de_DE"));
  }

  // Each menu as a German user sees it, whole.
  void menusAreGerman_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("field") << "Edit2" << QStringList{
        "&Rückgängig\tStrg+Z", "Wieder&herstellen\t" + RedoKeys(), "&Ausschneiden\tStrg+X",
        "&Kopieren\tStrg+C", "Einf&ügen\tStrg+V", "Löschen", "Alles auswählen\tStrg+A"};
    QTest::newRow("result text") << "Label13" << QStringList{"&Kopieren\tStrg+C", "Alles &auswählen"};
    QTest::newRow("scroll bar") << "scroll bar" << QStringList{
        "Hierher scrollen", "Linker Rand", "Rechter Rand", "Eine Seite nach links",
        "Eine Seite nach rechts", "Nach links scrollen", "Nach rechts scrollen"};
  }
  void menusAreGerman() {
    QFETCH(QString, where);
    QFETCH(QStringList, expected);
    form->Edit2->setText(QStringLiteral("1,5"));
    form->Label13->SetCaption("2,0000");
    QWidget* target = where == QLatin1String("scroll bar") ? ShownHorizontalScrollBar()
                                                           : form->findChild<QWidget*>(where);
    QVERIFY(target);
    const QPoint at(4, target->height() / 2);
    const QStringList german = MenuCaptions(target, at);
    QCOMPARE(german, expected);

    // The same menu without Qt's translation: every caption that comes from Qt read English
    // then, and none of them is left now. (The result text's captions are the program's own.)
    QVERIFY(QCoreApplication::removeTranslator(Application->QtTranslation()));
    const QStringList english = MenuCaptions(target, at);
    QCoreApplication::installTranslator(Application->QtTranslation());
    QCOMPARE(english.size(), german.size());
    for (qsizetype i = 0; i < german.size(); ++i) {
      const QString germanShortcut = german[i].section(QLatin1Char('\t'), 1);
      const QString englishShortcut = english[i].section(QLatin1Char('\t'), 1);
      if (!englishShortcut.isEmpty())
        QVERIFY2(germanShortcut != englishShortcut, qPrintable(german[i]));
      if (!qobject_cast<TLabel*>(target))
        QVERIFY2(german[i].section(QLatin1Char('\t'), 0, 0) != english[i].section(QLatin1Char('\t'), 0, 0),
                 qPrintable(german[i] + QStringLiteral(" / ") + english[i]));
    }
  }

  // A command that two menus offer has the same name in both, access key marks aside: the
  // field's menu (Qt's) and the result text's (the program's).
  void oneNamePerCommandInEveryMenu() {
    form->Label13->SetCaption("2,0000");
    auto names = [](const QStringList& captions) {
      QStringList plain;
      for (const QString& caption : captions) plain << caption.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
      return plain;
    };
    const QStringList field = names(MenuCaptions(form->Edit1, QPoint(4, form->Edit1->height() / 2)));
    const QStringList result = names(MenuCaptions(form->Label13, QPoint(2, 6)));
    QVERIFY2(!result.isEmpty(), "no result menu");
    for (const QString& command : result) QVERIFY2(field.contains(command), qPrintable(command + " / " + field.join(" | ")));
  }

  // The German shortcut names come from Qt's translation, not from the user's settings.
  void keyNamesAreGerman() {
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText),
             QStringLiteral("Strg+Umschalt+Z"));
  }
};

VELMOR_UI_TEST_MAIN(GermanTextsTest)
#include "german_texts_test.moc"
