// Memo1: the multi-line text box. It hands its text over as the form reads
// it (line breaks as CR LF), reports each real change of the text once, and
// lets the form see every key before it handles the key itself.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <string>

namespace vellumark {

class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // The whole text exactly as the box holds it, each line break as CR LF.
    std::u16string text() const;

    // Replaces the text; CR LF, a lone CR and a lone LF each make one line
    // break. Emits no textEdited.
    void setTextSilently(const std::u16string& text);

    // Puts the caret behind the last character.
    void moveCaretToEnd();

signals:
    // Every key press, before the box handles it; the box handles it after.
    void keyPreview(QKeyEvent* event);
    // The text changed (typing, pasting, deleting, undo). Signals of the
    // document that leave the text as it was do not count.
    void textEdited();

protected:
    // A key that leaves the memo (memoKeyAction) moves the focus on to the
    // picture, after the key preview, and types nothing.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A paste or a drop brings the data's plain text, read by pastedText
    // (QtClipboard.hpp); data without a text, or whose owner went away or
    // does not answer, changes nothing.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onDocumentChanged();

    QString known_;  // the raw text at the last change reported
};

}  // namespace vellumark
