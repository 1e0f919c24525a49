// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows stay on a small screen. The main window lands at its designed place where that
// fits, and is moved, never resized, just far enough into the screen's free area where it does
// not; an error box too long for the screen scrolls. Run on a 1280 × 1024 screen at scale
// factor 2 (640 × 512 device-independent pixels).
#include <QScreen>
#include <QTest>

#include <QScrollBar>

#include "core/exceptions.h"
#include "core/texts.h"
#include "ui/qt/error_box.h"
#include "ui/form1_layout.h"
#include "ui/qt/qt_platform.h"
#include "ui/screen_placement.h"
#include "ui/qt/t_form1.h"
#include "ui_test_support.h"

using namespace velmor;

class SmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void keepInside_data() {
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect window(200, 108, 544, 375);
    QTest::newRow("fits: stays") << window << QRect(0, 0, 1280, 1024) << QPoint(200, 108);
    QTest::newRow("fits exactly") << window << QRect(0, 0, 744, 483) << QPoint(200, 108);
    QTest::newRow("one pixel too narrow") << window << QRect(0, 0, 743, 483) << QPoint(199, 108);
    QTest::newRow("scale factor 2 on 1280 x 1024") << window << QRect(0, 0, 640, 512) << QPoint(96, 108);
    QTest::newRow("too low") << window << QRect(0, 0, 800, 400) << QPoint(200, 25);
    QTest::newRow("panel at the top") << QRect(200, 10, 544, 375) << QRect(0, 32, 1280, 992) << QPoint(200, 32);
    QTest::newRow("panel at the left") << QRect(20, 108, 544, 375) << QRect(48, 0, 1232, 1024) << QPoint(48, 108);
    QTest::newRow("second screen to the right") << QRect(1900, 108, 544, 375) << QRect(1280, 0, 800, 600) << QPoint(1536, 108);
    // Larger than the area: its top-left corner, so the title bar stays reachable.
    QTest::newRow("larger than the area") << window << QRect(0, 0, 400, 300) << QPoint(0, 0);
    QTest::newRow("larger, area with offset") << window << QRect(10, 20, 400, 300) << QPoint(10, 20);
  }
  void keepInside() {
    QFETCH(QRect, designed);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(ToQPoint(KeepInside(FromQRect(designed), FromQRect(available))), expected);
  }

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
