#include "PicturePanel.hpp"

#include <QPainter>

#include "FocusFrame.hpp"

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
    const QRect place = focused->geometry();
    QPainter painter(this);
    // Highlight, not a fixed colour: the frame follows the desktop's theme.
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    for (const Bounds strip : focusFrameStrips({place.x(), place.y(), place.width(), place.height()}))
        painter.fillRect(strip.left, strip.top, strip.width, strip.height, colour);
}

}  // namespace vellumark
