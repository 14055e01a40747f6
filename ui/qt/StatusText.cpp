/*
 * Exposes a StatusText label's text to screen readers as read-only static text. interface_cast
 * hands out this object as the text interface, and every text query reads the label's current text
 * through shown(), so offsets always match what is displayed.
 */
#include "StatusText.hpp"

namespace vellumark {

StatusTextAccessible::StatusTextAccessible(StatusText* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QString StatusTextAccessible::shown() const { return static_cast<QLabel*>(widget())->text(); }

void* StatusTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString StatusTextAccessible::text(QAccessible::Text kind) const {
    // The label's text serves as the name only while no accessible name has been set.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return shown();
    return QAccessibleWidget::text(kind);
}

QString StatusTextAccessible::text(int startOffset, int endOffset) const {
    const QString all = shown();
    const int start = qBound(0, startOffset, int(all.size()));
    // Offsets are clamped to the text, and a negative end means up to the end: on "Ready" (5),
    // text(2, -1) yields "ady".
    const int end = endOffset < 0 ? int(all.size()) : qBound(start, endOffset, int(all.size()));
    return all.mid(start, end - start);
}

int StatusTextAccessible::characterCount() const { return int(shown().size()); }

void StatusTextAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QRect StatusTextAccessible::characterRect(int) const { return {}; }

int StatusTextAccessible::offsetAtPoint(const QPoint&) const { return -1; }

// The whole text is reported as one run with no attributes.
QString StatusTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace vellumark
