#include "app/program_identity.h"

#include <QApplication>
#include <QDir>

namespace velmor {

QIcon ProgramIcon() {
  // One folder per size in the resource, as in the hicolor theme: "32x32/apps/<id>.png".
  QIcon icon;
  const QDir sizes(QStringLiteral(":/velmor/icons"));
  for (const QString& size : sizes.entryList(QDir::Dirs)) {
    icon.addFile(sizes.filePath(size + QStringLiteral("/apps/") + QLatin1String(kApplicationId) +
                                QStringLiteral(".png")));
  }
  return icon;
}

void SetProgramIdentity() {
  QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace velmor
