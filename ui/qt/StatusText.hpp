// The status bar's one text, and what a screen reader reads of it: a label
// whose accessible object also offers its text through the text interface.
// Readers that take a status bar's text only from such children (Orca 48)
// read it from there; the status bar itself has no name, so nothing reads
// the text twice.
#pragma once

#include <QAccessibleWidget>
#include <QLabel>

namespace vellumark {

class StatusText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class StatusTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusTextAccessible(StatusText* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    // The text interface of read-only text with no caret and no selection.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString shown() const;
};

}  // namespace vellumark
