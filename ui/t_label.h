// A one-line text that sizes itself to its text and never takes the focus.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

namespace velmor {

class TLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent);

  std::string Caption() const;
  // Replaces the text and sizes the label to it at once; the same text changes nothing.
  void SetCaption(std::string_view caption);

  // Width and height of `caption` drawn in `font` as one line with tabs expanded; an empty
  // text measures as one space.
  static QSize TextExtent(const QFont& font, const QString& caption);

  // Sizes the label to its text; its left edge stays where it is.
  void AdjustBounds();

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace velmor
