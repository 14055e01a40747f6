#include "PlainTextPaste.hpp"

#include <QPlainTextEdit>

namespace vellumark {

void PlainTextPaste::insert(QPlainTextEdit& memo, const QString& text) {
    if (text.isEmpty()) return;
    // The box's own cursor: one edit block that replaces the selection.
    memo.insertPlainText(text);
    memo.ensureCursorVisible();
}

}  // namespace vellumark
