// ImageQR: shows the form's picture, a 32-bit bitmap that this control owns,
// one bitmap pixel on one physical screen pixel, and reports clicks on it.
// From the keyboard it is reached with Tab; its keys are those of
// PictureKeys.hpp, its clicks and drags those of ClickOrDrag.hpp.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ClickOrDrag.hpp"
#include "vellumark/Geometry.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // Sizes the bitmap to size physical pixels, reusing its storage where it
    // is large enough, and gives access to its pixels (contents unspecified).
    // The view stays valid until the next call or the control's destruction.
    PixelView resizeBitmap(Size size);

    // The bitmap as last painted: a view of this control's storage, valid
    // until the next resizeBitmap. Copy it to keep it.
    const QImage& bitmap() const { return bitmap_; }

    // The names of the picture's two actions for a screen reader, in the
    // user's language: the left click's auto-scale, and the menu's Copy.
    void setActionNames(const QString& autoScale, const QString& copy);
    const QString& autoScaleActionName() const { return autoScaleName_; }
    const QString& copyActionName() const { return copyName_; }

    // The description a screen reader reads: what the picture shows now. The
    // reader is told of it only when it differs from the last one.
    void describe(const std::u16string& description);

    // The actions, as a screen reader performs them: what a left click and
    // the menu's Copy do.
    void autoScale() { emit clicked(); }
    void copy() { emit copyRequested(); }

signals:
    // A left click: the button went down and came up over the picture
    // without moving beyond the drag distance.
    void clicked();
    // The left button went down on the picture and the pointer moved beyond
    // the platform's drag distance: no click follows.
    void dragStarted();
    // The user asked for the context menu at globalPos (a right click).
    void contextMenuRequested(QPoint globalPos);
    // Copy, performed as the picture's action rather than from the menu.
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

private:
    std::vector<std::uint32_t> pixels_;
    QImage bitmap_;  // Format_RGB32 over pixels_
    QString autoScaleName_;
    QString copyName_;
    std::u16string description_;
    ClickOrDrag clickOrDrag_;
};

}  // namespace vellumark
