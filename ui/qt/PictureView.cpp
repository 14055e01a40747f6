#include "PictureView.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "AccessibleChange.hpp"
#include "PhysicalPixels.hpp"
#include "PictureKeys.hpp"
#include "ScreenPixelRatio.hpp"
#include "VirtualKeys.hpp"

namespace vellumark {
namespace {

Point pointOf(const QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}

// Qt's drag distance: the Manhattan length of the move reaches it.
bool beyondDragDistance(Point pressed, Point at) {
    return (QPoint(at.x, at.y) - QPoint(pressed.x, pressed.y)).manhattanLength() >=
           QApplication::startDragDistance();
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent), clickOrDrag_(beyondDragDistance) {
    // Tab reaches the picture; clicks on it leave the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
}

PictureView::~PictureView() = default;

void PictureView::perform(PictureKeyAction action) {
    if (action == PictureKeyAction::Click) emit clicked();
    if (action == PictureKeyAction::Copy) emit copyRequested();
}

void PictureView::place(Bounds bounds) {
    place_ = bounds;
    setGeometry(logicalCover(bounds, screenPixelRatio(*this)));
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
    if (bitmap_.isNull()) {
        if (subsurface_) subsurface_->hide();
        return;
    }
    // With the screen's ratio on the bitmap, Qt maps each bitmap pixel onto
    // exactly one physical pixel instead of scaling it; its corner is the
    // physical pixel the form placed it on, which at a fractional ratio lies
    // inside this widget, not on its corner. Where the compositor resamples
    // Qt's buffer (OutputScale), Qt scales the bitmap by the inverse first.
    const qreal ratio = screenPixelRatio(*this);
    bitmap_.setDevicePixelRatio(ratio);
    QPainter painter(this);
    const QPointF corner = toLogicalExactly({place_.left, place_.top}, ratio) - QPointF(pos());
    painter.drawImage(corner, bitmap_);
    showOnSubsurface(corner, ratio);
}

void PictureView::showOnSubsurface(QPointF corner, qreal ratio) {
    if (!PictureSubsurface::applies(ratio)) {
        if (subsurface_) subsurface_->hide();
        return;
    }
    if (!subsurface_) subsurface_ = std::make_unique<PictureSubsurface>();
    subsurface_->show(*this, bitmap_, corner, ratio);
}

// The subsurface is placed while the view paints: a move paints it anew.
void PictureView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (subsurface_) update();
}

// A hidden window's surface is gone with it: the next show makes both anew.
void PictureView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (subsurface_) subsurface_->hide();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clickOrDrag_.press(pointOf(event));
    event->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (clickOrDrag_.move(pointOf(event), event->buttons().testFlag(Qt::LeftButton))) emit dragStarted();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool click = clickOrDrag_.release(pointOf(event), {width(), height()});
    event->accept();
    if (click) emit clicked();
}

bool PictureView::event(QEvent* event) {
    // Another window took the mouse, as a lost capture tells on Win32: the
    // press ends with neither a click nor a drag, whatever release follows.
    if (event->type() == QEvent::WindowDeactivate) clickOrDrag_.cancel();
    return QWidget::event(event);
}

void PictureView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    emit contextMenuRequested(event->globalPos());
}

// The keyboard's road to the picture.

void PictureView::keyPressEvent(QKeyEvent* event) {
    emit keyPreview(event);
    const PictureKeyAction action =
        pictureKeyAction(virtualKeyCode(event->key()), shiftStateOf(event->modifiers()));
    switch (action) {
    case PictureKeyAction::Click:
    case PictureKeyAction::Copy:
        event->accept();
        perform(action);
        return;
    case PictureKeyAction::ContextMenu:
        // Qt turns the Menu key into a context-menu event on some platforms
        // only, and Shift+F10 on none: both open the menu here.
        event->accept();
        emit contextMenuRequested(mapToGlobal(QPoint(0, 0)));
        return;
    case PictureKeyAction::NextControl:  // Qt's focus chain takes Tab before this
    case PictureKeyAction::None:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PictureView::describe(const std::u16string& description) {
    if (changeAccessibleText(description_, description))
        setAccessibleDescription(QString::fromStdU16String(description));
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
