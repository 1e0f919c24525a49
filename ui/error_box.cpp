#include "ui/error_box.h"

#include <QMessageBox>

namespace velmor {

void ShowErrorBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // The text may echo a field's content: it is never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace velmor
