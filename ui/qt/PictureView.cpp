#include "PictureView.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vellumark {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Clicks on the picture leave the keyboard with the memo.
    setFocusPolicy(Qt::NoFocus);
}

PixelView PictureView::resizeBitmap(Size size) {
    const int width = std::max(size.width, 0);
    const int height = std::max(size.height, 0);
    // The painter writes every pixel, so the storage is only sized, not
    // cleared: a picture of the same size or smaller reuses it as it is.
    pixels_.resize(static_cast<std::size_t>(width) * height);
    if (width == 0 || height == 0) {
        bitmap_ = QImage();
        return {nullptr, 0, 0, 0};
    }
    bitmap_ = QImage(reinterpret_cast<uchar*>(pixels_.data()), width, height,
                     static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
    return {pixels_.data(), width, height, width};
}

void PictureView::paintEvent(QPaintEvent*) {
    if (bitmap_.isNull()) return;
    // With the screen's ratio on the bitmap, Qt maps each bitmap pixel onto
    // exactly one physical pixel instead of scaling it.
    bitmap_.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), bitmap_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = true;
        pressedAt_ = event->position().toPoint();
    }
    event->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!leftPressed_ || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    leftPressed_ = false;  // a drag, not a click
    emit dragStarted();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool click = leftPressed_ && rect().contains(event->position().toPoint());
    leftPressed_ = false;
    event->accept();
    if (click) emit clicked();
}

void PictureView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    emit contextMenuRequested(event->globalPos());
}

}  // namespace vellumark
