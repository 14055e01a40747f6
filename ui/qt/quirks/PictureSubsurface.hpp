// PictureSubsurface: the picture on a surface of its own that the compositor
// shows one buffer pixel on one screen pixel.
// What: where the window's pixels per logical pixel are fractional, the
//   compositor resamples Qt's buffer: Qt 6.4 draws at 2 and sway 1.7 or
//   mutter 43 shrink it by 0.75 or 0.625 (rows lost or doubled at 1.25,
//   greys on mutter), and sway 1.10 squeezes a tile's 1,043-row buffer into
//   1,042.5 (grey rows). The picture goes instead to a wl_subsurface of Qt's
//   window surface at buffer scale 1, whose wp_viewport destination is D x D'
//   logical pixels with D x scale and D' x scale whole, and whose buffer has
//   exactly that many pixels: the view's rectangle and a pixel around it in
//   the panel's white, the picture in it where the view paints it,
//   transparent beyond (the focus frame shows there). It takes no input
//   (the view below gets the pointer, the keyboard and the screen reader),
//   runs on its own event queue on Qt's connection, and is synchronized
//   with Qt's surface: it is committed while the view paints, and shows
//   with Qt's commit of that frame. The view still paints the picture
//   itself, under it; Copy and drags use that bitmap.
// Measured: sway 1.7 (floating and tiled) and KWin 5.27 with Qt 6.4
//   (Debian 12), and sway 1.10 tiled with Qt 6.8 (Debian 13), at 1.25 and
//   1.5, 300 characters: the picture pixel for pixel, 2 colours (before:
//   the sway 1.7 tile 5,555 and 3,146 pixels unlike the picture, KWin 1,943
//   and 2,596, the sway 1.10 tile 107 and 89 colours): docs/linux-desktops.md.
// Detection: Qt's wayland platform, the compositor offers wl_subcompositor
//   and wp_viewporter, and the window's ratio (screenPixelRatio) is
//   fractional; not where XDG_CURRENT_DESKTOP names GNOME: mutter 43 lays
//   the window on half pixels at 1.5 and filters the subsurface as well (5
//   colours, 16,941 pixels unlike the picture's, for 17 and 14,346 without).
// Test: qt_wayland_scale_start.sway_floating_1_25, .sway_1_25, .sway_1_5,
//   .kwin_1_25 and .sway_floating_1_5_300_1_25 (Debian 12; the tiles on
//   Debian 13 too), .kwin_1_5_300_grow (Qt's surface made anew),
//   qt_window_tests (where it lies).
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <memory>
#include <optional>

class QImage;
class QWidget;

namespace vellumark {

class PictureSubsurface {
public:
    PictureSubsurface();
    ~PictureSubsurface();
    PictureSubsurface(const PictureSubsurface&) = delete;
    PictureSubsurface& operator=(const PictureSubsurface&) = delete;

    // Whether the picture goes to a subsurface at ratio, the window's
    // physical pixels per logical pixel.
    static bool applies(qreal ratio);

    // Where the subsurface lies over a view at view (logical pixels of the
    // parent surface) whose bitmap's corner is at corner (logical pixels of
    // the view), in whole physical pixels of the parent surface.
    struct Placement {
        QPoint at;          // the subsurface's position, logical
        QSize destination;  // its viewport's size, logical
        QSize buffer;       // destination x ratio, whole
        QRect white;        // the view and a pixel around it, buffer pixels
        QPoint bitmap;      // the bitmap's corner, buffer pixels
    };
    // nullopt where no length of a few logical pixels is whole at ratio.
    static std::optional<Placement> place(QRect view, QPointF corner, qreal ratio);

    // Shows bitmap over view, its corner at corner (device-independent
    // pixels of view), the rest of the view's rectangle and a pixel around
    // it white. Called from view's paintEvent: Qt's commit of the frame
    // being painted shows it. Follows Qt's window surface where Qt has made
    // it anew. Shows nothing where the window has no surface yet or no size
    // fits the ratio.
    void show(const QWidget& view, const QImage& bitmap, QPointF corner, qreal ratio);

    // Removes the subsurface, as when the view is hidden or the ratio is no
    // longer fractional; the next show makes it anew.
    void hide();

private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

}  // namespace vellumark
