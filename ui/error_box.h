// The error box: a failure's message with the error icon and one OK button.
#pragma once

#include <QString>

namespace velmor {

// Shows `text` (as plain text) with `caption`, modal over all windows of the program;
// returns when the box is closed.
void ShowErrorBox(const QString& caption, const QString& text);

}  // namespace velmor
