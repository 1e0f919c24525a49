// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_identity.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace velmor {
namespace {

// One image of the icon: its side as the resource's folder names it, and its file.
struct IconImage {
  QSize size;
  QString file;
  QPixmap decoded;  // empty until the size is asked for
};

// The program's icon, decoded only when and where a size is asked for. Without a display,
// or with a window system that takes the icon from the desktop entry, no image is ever
// decoded; the X window manager's icon property asks for every size once, exactly.
// Anything else (another size, a disabled or active rendering) goes to a plain icon of all
// the files, made the first time it is needed.
class ProgramIconEngine : public QIconEngine {
 public:
  explicit ProgramIconEngine(QList<IconImage> images) : images_(std::move(images)) {}

  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  bool isNull() override { return images_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const IconImage& image : images_) sizes << image.size;
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (Exact(size, mode, state)) return size;
    return All().actualSize(size, mode, state);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (IconImage* image = Exact(size, mode, state)) {
      if (image->decoded.isNull()) {
        // The format named: no image plugin is loaded to guess it.
        QImageReader reader(image->file, "png");
        QImage read = reader.read();
        // Converted in place: no second copy of the pixels.
        if (read.size() == size) image->decoded = QPixmap::fromImage(std::move(read));
      }
      if (!image->decoded.isNull()) return image->decoded;
    }
    return All().pixmap(size, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(pixels, mode, state));
  }

 private:
  IconImage* Exact(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (mode != QIcon::Normal || state != QIcon::Off) return nullptr;
    const auto found = std::find_if(images_.begin(), images_.end(),
                                    [&](const IconImage& image) { return image.size == size; });
    return found == images_.end() ? nullptr : &*found;
  }

  const QIcon& All() {
    if (all_.isNull())
      for (const IconImage& image : images_) all_.addFile(image.file);
    return all_;
  }

  QList<IconImage> images_;
  QIcon all_;
};

}  // namespace

QIcon ProgramIcon() {
  // One folder per size in the resource, as in the hicolor theme: "32x32/apps/<id>.png".
  // Smallest first, so that the window's icon property starts with the 32 x 32 image.
  const QDir folder(QStringLiteral(":/velmor/icons"));
  QList<IconImage> images;
  for (const QString& name : folder.entryList(QDir::Dirs)) {
    const int side = name.section(QLatin1Char('x'), 0, 0).toInt();
    if (side <= 0 || name != QStringLiteral("%1x%1").arg(side)) continue;
    images.append({QSize(side, side),
                   folder.filePath(name + QStringLiteral("/apps/") + QLatin1String(kApplicationId) +
                                   QStringLiteral(".png")),
                   QPixmap()});
  }
  std::sort(images.begin(), images.end(),
            [](const IconImage& a, const IconImage& b) { return a.size.width() < b.size.width(); });
  return QIcon(new ProgramIconEngine(std::move(images)));
}

void SetProgramIdentity() {
  QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace velmor
