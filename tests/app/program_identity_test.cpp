// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's identity on the desktop: one application id for the data files and the
// window, and the icon on the main window and on every box.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTest>

#include "app/program_identity.h"
#include "ui/qt/error_box.h"
#include "ui/last_resort.h"
#include "ui/qt/last_resort_box.h"
#include "ui/qt/t_form1.h"
#include "ui/qt/t_message_form.h"
#include "ui_test_support.h"

using namespace velmor;

namespace {

// A file that cannot be opened reads as empty text, so callers see a missing file only as a failed
// check on its contents. VELMOR_DATA_DIR has to be a string literal, since it is joined to "/" at
// compile time.
QString ReadDataFile(const QString& name) {
  QFile file(QStringLiteral(VELMOR_DATA_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

class ProgramIdentityTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other slots, which read the application-wide id and icon.
  void initTestCase() { SetProgramIdentity(); }

  void theDesktopEntryTheMetainfoAndTheWindowShareOneId() {
    const QString id = QLatin1String(kApplicationId);
    QCOMPARE(QGuiApplication::desktopFileName(), id);
    const QString entry = ReadDataFile(id + QStringLiteral(".desktop"));
    QVERIFY2(!entry.isEmpty(), "no desktop entry named after the id");
    // The line ends on both sides make this a match of the whole line: an id with anything after
    // it fails, and so does an Exec line with arguments.
    QVERIFY(entry.contains(QStringLiteral("\nIcon=") + id + QLatin1Char('\n')));
    QVERIFY(entry.contains(QStringLiteral("\nExec=velmor\n")));
    const QString metainfo = ReadDataFile(id + QStringLiteral(".metainfo.xml.in"));
    QVERIFY(metainfo.contains(QStringLiteral("<id>") + id + QStringLiteral("</id>")));
    QVERIFY(metainfo.contains(QStringLiteral(">") + id + QStringLiteral(".desktop</launchable>")));
    QVERIFY(QFile::exists(QStringLiteral(VELMOR_DATA_DIR "/icons/hicolor/scalable/apps/") + id +
                          QStringLiteral(".svg")));
  }

  void theIconComesInEverySizeAndItsSmallestHasSixteenColours() {
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {32, 48, 64, 128, 256}) QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    // The window's icon property lists the sizes in this order; readers that take the
    // first image, or only the start of the property, get the small one.
    QCOMPARE(sizes.first(), QSize(32, 32));

    QImage small(QStringLiteral(":/velmor/icons/32x32/apps/") + QLatin1String(kApplicationId) + QStringLiteral(".png"));
    QCOMPARE(small.size(), QSize(32, 32));
    // colorCount() is 0 for an image without a colour table, so a 32-bit picture fails here
    // however few colours it shows.
    QVERIFY(small.colorCount() > 0 && small.colorCount() <= 16);
    // A colour table may list colours that no pixel uses, so the colours are gathered from the
    // pixels themselves.
    QSet<QRgb> used;
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x) used.insert(small.pixel(x, y));
    QVERIFY2(used.size() > 4, "the picture is more than a blank square");
  }

  void theMainWindowAndEveryBoxCarryTheIcon() {
    // Copies of an icon share its cache key, so equal keys mean the same icon and not just a
    // similar one. The null check matters because null icons would have equal keys too.
    const qint64 programIcon = QApplication::windowIcon().cacheKey();
    QVERIFY(!QApplication::windowIcon().isNull());

    TForm1 form;
    QCOMPARE(form.windowIcon().cacheKey(), programIcon);

    QList<qint64> boxIcons;
    test::ModalBoxAnswerer answerer([&](QWidget* box) {
      boxIcons.append(box->windowIcon().cacheKey());
      test::ClickOk(box);
    });
    ShowMessage("a muss ungleich Null sein!");
    ShowErrorBox(QStringLiteral("velmor"), QStringLiteral("Überlauf bei Fließkommaoperation."));
    ShowLastResortBox("Exception EOverflow im Modul velmor bei 00001000.");
    // The list holds one key per box answered: a call that opened no box, or two, changes its
    // length and fails here.
    QCOMPARE(boxIcons, (QList<qint64>{programIcon, programIcon, programIcon}));
  }
};

VELMOR_UI_TEST_MAIN(ProgramIdentityTest)
#include "program_identity_test.moc"
