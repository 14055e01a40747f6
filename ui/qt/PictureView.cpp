#include "PictureView.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vellumark {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Tab reaches the picture; clicks on it leave the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PictureView::setActionNames(const QString& autoScale, const QString& copy) {
    autoScaleName_ = autoScale;
    copyName_ = copy;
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

// The keyboard's road to the picture.

void PictureView::keyPressEvent(QKeyEvent* event) {
    emit keyPreview(event);
    const int key = event->key();
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        held == Qt::NoModifier) {
        event->accept();
        emit clicked();
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && held == Qt::ShiftModifier)) {
        // Qt turns the Menu key into a context-menu event on some platforms
        // only, and Shift+F10 on none: both open the menu here, at the
        // picture's top left corner.
        event->accept();
        emit contextMenuRequested(mapToGlobal(QPoint(0, 0)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (parentWidget()) parentWidget()->update();  // the panel draws the focus frame
}

void PictureView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (parentWidget()) parentWidget()->update();
}

}  // namespace vellumark
