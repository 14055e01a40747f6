#include "PicturePanel.hpp"

#include <QPainter>

namespace vellumark {

PicturePanel::PicturePanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel is white under every theme: scanners need dark modules on a
    // light ground, and the white margin is the symbol's quiet zone.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
}

void PicturePanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QWidget* focused = focusWidget();
    if (!focused || focused->parentWidget() != this || !focused->hasFocus()) return;
    const int outset = kFocusGap + kFocusWidth;
    const QRect ring = focused->geometry().adjusted(-outset, -outset, outset, outset);
    QPainter painter(this);
    // Highlight, not a fixed colour: the frame follows the desktop's theme.
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    const int w = kFocusWidth;
    painter.fillRect(ring.left(), ring.top(), ring.width(), w, colour);
    painter.fillRect(ring.left(), ring.bottom() - w + 1, ring.width(), w, colour);
    painter.fillRect(ring.left(), ring.top(), w, ring.height(), colour);
    painter.fillRect(ring.right() - w + 1, ring.top(), w, ring.height(), colour);
}

}  // namespace vellumark
