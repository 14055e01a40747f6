// The modal message box of the Qt front end.
#pragma once

#include <QWidget>
#include <string>

#include "Platform.hpp"

namespace vellumark {

// Shows a modal box owned by owner (nullptr: no owner) with text as plain
// text, the caption, the icon and one OK button; returns once it is closed.
void showQtMessageBox(QWidget* owner, const std::u16string& text, const std::u16string& caption,
                      MessageIcon icon);

}  // namespace vellumark
