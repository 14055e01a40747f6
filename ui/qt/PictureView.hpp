// ImageQR: shows the form's picture, a 32-bit bitmap that this control owns,
// one bitmap pixel on one physical screen pixel, and reports clicks on it.
// From the keyboard it is reached with Tab; its keys are those of
// PictureKeys.hpp, its clicks and drags those of ClickOrDrag.hpp.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClickOrDrag.hpp"
#include "PictureActions.hpp"
#include "quirks/PictureSubsurface.hpp"
#include "vellumark/Geometry.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    ~PictureView() override;

    // Places the picture at bounds, physical pixels of its parent, whose
    // corner lies on a whole physical pixel. The widget covers those pixels
    // (at a fractional ratio it reaches a little beyond them, where the
    // parent shows through), and the bitmap is painted exactly on them.
    void place(Bounds bounds);

    // Sizes the bitmap to size physical pixels, reusing its storage where it
    // is large enough, and gives access to its pixels (contents unspecified).
    // The view stays valid until the next call or the control's destruction.
    PixelView resizeBitmap(Size size);

    // The bitmap as last painted: a view of this control's storage, valid
    // until the next resizeBitmap. Copy it to keep it.
    const QImage& bitmap() const { return bitmap_; }

    // The picture's actions as a screen reader lists them (PictureActions),
    // in the user's language.
    void setActions(std::vector<PictureAction> actions) { actions_ = std::move(actions); }
    const std::vector<PictureAction>& actions() const { return actions_; }

    // The description a screen reader reads: what the picture shows now. The
    // reader is told of it only when it differs from the last one.
    void describe(const std::u16string& description);

    // An action as a screen reader or a key performs it: Click is what a
    // left click does, Copy what the menu's Copy does; others do nothing.
    void perform(PictureKeyAction action);

signals:
    // A left click: the button went down and came up over the picture
    // without moving beyond the drag distance.
    void clicked();
    // The left button went down on the picture and the pointer moved beyond
    // the platform's drag distance: no click follows.
    void dragStarted();
    // The user asked for the context menu at globalPos (a right click).
    void contextMenuRequested(QPoint globalPos);
    // Copy, performed as the picture's action or by its key rather than
    // from the menu.
    void copyRequested();
    // Every key press while the picture has the focus, before it handles it.
    void keyPreview(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Puts the bitmap, painted at corner (device-independent pixels of this
    // view), on its own surface where PictureSubsurface applies at ratio.
    void showOnSubsurface(QPointF corner, qreal ratio);

    Bounds place_{};  // physical pixels of the parent
    std::vector<std::uint32_t> pixels_;
    QImage bitmap_;  // Format_RGB32 over pixels_
    std::vector<PictureAction> actions_;
    std::u16string description_;
    ClickOrDrag clickOrDrag_;
    // Where the compositor would resample Qt's buffer, the picture's own
    // surface over this view; made at the first paint it applies to.
    std::unique_ptr<PictureSubsurface> subsurface_;
};

}  // namespace vellumark
