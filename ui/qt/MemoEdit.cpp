#include "MemoEdit.hpp"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextDocument>

#include "PictureKeys.hpp"
#include "QtClipboard.hpp"
#include "VirtualKeys.hpp"
#include "quirks/PlainTextPaste.hpp"

namespace vellumark {

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoEdit::onDocumentChanged);
}

std::u16string MemoEdit::text() const {
    // The raw text keeps no-break spaces and line separators as typed; only
    // the block breaks between lines become CR LF.
    const QString raw = document()->toRawText();
    std::u16string result;
    result.reserve(static_cast<std::size_t>(raw.size()) + 16);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator)
            result += u"\r\n";
        else
            result += static_cast<char16_t>(c.unicode());
    }
    return result;
}

void MemoEdit::setTextSilently(const std::u16string& text) {
    const QSignalBlocker blocker(this);
    setPlainText(QString::fromStdU16String(text));
    known_ = document()->toRawText();
}

void MemoEdit::moveCaretToEnd() { moveCursor(QTextCursor::End); }

bool MemoEdit::event(QEvent* event) {
    // Asked before Qt's own focus chain, which takes its Tab keys ahead of
    // keyPressEvent: which keys leave the memo is the form's rule.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (memoKeyAction(virtualKeyCode(key->key()), shiftStateOf(key->modifiers())) ==
            MemoKeyAction::FocusPicture) {
            emit keyPreview(key);
            key->accept();
            // The picture is the memo's neighbour in the focus chain either
            // way; QPlainTextEdit's own step would refuse, as it types tabs.
            QAbstractScrollArea::focusNextPrevChild(!key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    emit keyPreview(event);
    // Shift+Enter would insert a line separator that reads as no line
    // break; make it the plain line break that Enter gives.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && !isReadOnly() && !pastedText(*source).isEmpty();
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly()) return;
    PlainTextPaste::insert(*this, pastedText(*source));
}

void MemoEdit::onDocumentChanged() {
    // textChanged also fires for changes of format alone.
    QString now = document()->toRawText();
    if (now == known_) return;
    known_ = std::move(now);
    emit textEdited();
}

}  // namespace vellumark
