// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's identity on the desktop: one application id for the data files and the
// window, and the icon on the main window and on every box.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTest>

#include "app/icon_pixels.h"
#include "app/program_identity.h"
#include "core/release.h"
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
    const QString id = QLatin1String(release::kApplicationId);
    QCOMPARE(QGuiApplication::desktopFileName(), id);
    const QString entry = ReadDataFile(id + QStringLiteral(".desktop"));
    QVERIFY2(!entry.isEmpty(), "no desktop entry named after the id");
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

    QImage small(QStringLiteral(VELMOR_DATA_DIR "/icons/hicolor/32x32/apps/") + QLatin1String(release::kApplicationId) + QStringLiteral(".png"));
    QCOMPARE(small.size(), QSize(32, 32));
    QVERIFY(small.colorCount() > 0 && small.colorCount() <= 16);
    QSet<QRgb> used;
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x) used.insert(small.pixel(x, y));
    QVERIFY2(used.size() > 4, "the picture is more than a blank square");
  }

  void theIconsPixelsAreThoseOfItsFiles() {
    // The pixels the executable carries are read from the PNG files at build time; Qt's own
    // reading of the files must give the same, pixel for pixel, for every size.
    QCOMPARE(kIconPixelsCount, 5);
    const QIcon icon = ProgramIcon();
    for (int i = 0; i < kIconPixelsCount; ++i) {
      const IconPixels& pixels = kIconPixels[i];
      const QString side = QString::number(pixels.width);
      const QImage file = QImage(QStringLiteral(VELMOR_DATA_DIR "/icons/hicolor/") + side + QLatin1Char('x') + side +
                                 QStringLiteral("/apps/") + QLatin1String(release::kApplicationId) + QStringLiteral(".png"))
                              .convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(file.size(), QSize(pixels.width, pixels.height));
      for (int y = 0; y < file.height(); ++y)
        for (int x = 0; x < file.width(); ++x)
          QCOMPARE(pixels.argb[y * pixels.width + x], file.pixel(x, y));
      // And the icon shows them as a pixmap made from the file would.
      QCOMPARE(icon.pixmap(file.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
               QPixmap::fromImage(file).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
  }

  // The main window and the error boxes carry the program's icon; the hint box shows none (its
  // pictures are clear, so that no window manager draws the program's or a stand-in).
  void theMainWindowAndTheErrorBoxesCarryTheIcon() {
    const qint64 programIcon = QApplication::windowIcon().cacheKey();
    QVERIFY(!QApplication::windowIcon().isNull());

    TForm1 form;
    QCOMPARE(form.windowIcon().cacheKey(), programIcon);

    QList<qint64> boxIcons;
    QList<bool> clear;
    test::ModalBoxAnswerer answerer([&](QWidget* box) {
      boxIcons.append(box->windowIcon().cacheKey());
      bool allClear = !box->windowIcon().availableSizes().isEmpty();
      for (QSize size : box->windowIcon().availableSizes()) {
        const QImage picture = box->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
          for (int x = 0; x < picture.width(); ++x) allClear = allClear && qAlpha(picture.pixel(x, y)) == 0;
      }
      clear.append(allClear);
      test::ClickOk(box);
    });
    ShowMessage("a muss ungleich Null sein!");
    ShowErrorBox(QStringLiteral("velmor"), QStringLiteral("Überlauf bei Fließkommaoperation."));
    ShowLastResortBox("Exception EOverflow im Modul velmor bei 00001000.");
    QCOMPARE(boxIcons.size(), 3);
    QVERIFY(boxIcons[0] != programIcon);
    QCOMPARE(clear, (QList<bool>{true, false, false}));
    QCOMPARE(boxIcons.mid(1), (QList<qint64>{programIcon, programIcon}));
  }
};

VELMOR_UI_TEST_MAIN(ProgramIdentityTest)
#include "program_identity_test.moc"
