// A single-line edit whose whole text is selected when it is entered by keyboard.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

namespace velmor {

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent);

  std::string Text() const;
  void SetText(std::string_view text);

  // The height an edit takes from its font: the font's line height plus 8 pixels.
  static int HeightForFont(const QFont& font);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmor
