// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_identity.h"

#include <QApplication>
#include <QDir>
#include <algorithm>

namespace velmor {

QIcon ProgramIcon() {
  // One folder per size in the resource, as in the hicolor theme: "32x32/apps/<id>.png".
  // Smallest first, so that the window's icon property starts with the 32 x 32 image.
  const QDir folder(QStringLiteral(":/velmor/icons"));
  QStringList sizes = folder.entryList(QDir::Dirs);
  std::sort(sizes.begin(), sizes.end(), [](const QString& a, const QString& b) {
    return a.section(QLatin1Char('x'), 0, 0).toInt() < b.section(QLatin1Char('x'), 0, 0).toInt();
  });
  QIcon icon;
  for (const QString& size : sizes) {
    icon.addFile(folder.filePath(size + QStringLiteral("/apps/") + QLatin1String(kApplicationId) +
                                 QStringLiteral(".png")));
  }
  return icon;
}

void SetProgramIdentity() {
  QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace velmor
