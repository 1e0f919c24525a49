// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_identity.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/icon_pixels.h"
#include "core/release.h"

namespace velmor {
namespace {

// One image of the icon: its size, its pixels, and the pixmap made from them once asked for.
struct IconImage {
  QSize size;
  const std::uint32_t* argb;
  QPixmap pixmap;
};

// The program's icon, made into a pixmap only when and where a size is asked for. Without a
// display, or with a window system that takes the icon from the desktop entry, no pixmap is
// ever made; the X window manager's icon property asks for every size once, exactly. The
// pixels are in the executable as they are (written at build time from the PNG files), so
// that nothing is decoded. Anything else (another size, a disabled or active rendering)
// goes to a plain icon of all the images, made the first time it is needed.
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
    if (IconImage* image = Exact(size, mode, state)) return PixmapOf(*image);
    return All().pixmap(size, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(pixels, mode, state));
  }

 private:
  static const QPixmap& PixmapOf(IconImage& image) {
    if (image.pixmap.isNull()) {
      // The pixels stay where they are; the pixmap is the one copy.
      const QImage pixels(reinterpret_cast<const uchar*>(image.argb), image.size.width(),
                          image.size.height(), image.size.width() * 4, QImage::Format_ARGB32);
      image.pixmap = QPixmap::fromImage(pixels);
    }
    return image.pixmap;
  }

  IconImage* Exact(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (mode != QIcon::Normal || state != QIcon::Off) return nullptr;
    const auto found = std::find_if(images_.begin(), images_.end(),
                                    [&](const IconImage& image) { return image.size == size; });
    return found == images_.end() ? nullptr : &*found;
  }

  const QIcon& All() {
    if (all_.isNull())
      for (IconImage& image : images_) all_.addPixmap(PixmapOf(image));
    return all_;
  }

  QList<IconImage> images_;
  QIcon all_;
};

}  // namespace

QIcon ProgramIcon() {
  // Smallest first, so that the window's icon property starts with the 32 x 32 image.
  QList<IconImage> images;
  for (int i = 0; i < kIconPixelsCount; ++i) {
    const IconPixels& pixels = kIconPixels[i];
    images.append({QSize(pixels.width, pixels.height), pixels.argb, QPixmap()});
  }
  std::sort(images.begin(), images.end(),
            [](const IconImage& a, const IconImage& b) { return a.size.width() < b.size.width(); });
  return QIcon(new ProgramIconEngine(std::move(images)));
}

void SetProgramIdentity() {
  QGuiApplication::setDesktopFileName(QLatin1String(release::kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace velmor
