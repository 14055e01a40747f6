// The modal message box of the Qt front end.
#pragma once

#include <QWidget>

#include "MessageBoxes.hpp"

namespace vellumark {

// Shows box as a modal box owned by owner (nullptr: no owner): its text as
// plain text, its caption and icon, one OK button; returns once it is closed.
void showQtMessageBox(QWidget* owner, const MessageBoxContent& box);

}  // namespace vellumark
