// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows stay on a small screen: the main window is moved, never resized, just far
// enough into the screen's free area (the rule itself, KeepInside, is tested with the window
// logic); an error box too long for the screen scrolls. Run on a 1280 × 1024 screen at scale
// factor 2 (640 × 512 device-independent pixels).
#include <QScreen>
#include <QTest>

#include <QScrollBar>

#include "core/exceptions.h"
#include "core/texts.h"
#include "ui/qt/error_box.h"
#include "ui/form1_layout.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/t_form1.h"
#include "ui_test_support.h"

using namespace velmor;

class SmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowIsMovedOntoTheSmallScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 640, 512));

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Moved left just far enough; the size is the designed one.
    QCOMPARE(form.frameGeometry(), QRect(QPoint(640 - 544, 108), ToQSize(form1_layout::kOuterBounds.Extent())));
    QVERIFY(screen->availableGeometry().contains(form.frameGeometry()));
  }

  void aTooLongErrorTextScrollsWithinTheScreen() {
    const std::string field = "ANFANG" + std::string(4061 - 10, 'x') + "ENDE";
    const std::string message = ComposeMessage(messages::kInvalidFloat, field);
    bool onScreen = false, scrolls = false, startInView = false, lastInViewAtFirst = true, lastInViewScrolled = false;
    test::ModalBoxAnswerer answerer([&](QWidget* widget) {
      if (auto* box = qobject_cast<TErrorBox*>(widget)) {
        const int length = int(box->Message->text().size());
        onScreen = QGuiApplication::primaryScreen()->availableGeometry().contains(box->frameGeometry());
        QScrollBar* bar = box->TextArea->verticalScrollBar();
        scrolls = bar->isVisible();
        startInView = test::CharactersInView(box, 0, 7);
        lastInViewAtFirst = test::CharactersInView(box, length - 5, length);
        // Page Down, with the focus on OK, scrolls to the end.
        for (int page = 0; page < 100 && bar->value() < bar->maximum(); ++page)
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        lastInViewScrolled = test::CharactersInView(box, length - 5, length);
      }
      test::ClickOk(widget);
    });
    Application->ShowException(Exception(message));
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(onScreen);
    QVERIFY(scrolls);
    QVERIFY(startInView);
    QVERIFY(!lastInViewAtFirst);
    QVERIFY(lastInViewScrolled);
  }
};

VELMOR_UI_TEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
