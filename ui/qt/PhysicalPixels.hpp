// Conversions between Qt's device-independent pixels and the physical screen
// pixels that the form counts in, decided here once for the whole front end.
// Where the device pixel ratio is 1 they are the identity. At a fractional
// ratio a device-independent edge can fall inside a physical pixel: lengths
// the form is told count only the physical pixels wholly inside, and the
// picture's widget covers every physical pixel the form gave it.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <cmath>

#include "vellumark/Geometry.hpp"

namespace vellumark {

namespace physical_pixels_detail {
// Products and quotients of a ratio such as 1.1 miss a whole number by a
// rounding error; within this they are taken as whole.
constexpr double kSlack = 1e-6;
inline int down(double value) { return static_cast<int>(std::floor(value + kSlack)); }
inline int up(double value) { return static_cast<int>(std::ceil(value - kSlack)); }
}  // namespace physical_pixels_detail

// A length in device-independent pixels as physical pixels, to the nearest.
inline int toPhysical(int logical, qreal ratio) { return qRound(logical * ratio); }

// A length in physical pixels as device-independent pixels, to the nearest.
inline int toLogical(int physical, qreal ratio) { return qRound(physical / ratio); }

inline Size toPhysical(QSize logical, qreal ratio) {
    return {toPhysical(logical.width(), ratio), toPhysical(logical.height(), ratio)};
}

inline Bounds toPhysical(const QRect& logical, qreal ratio) {
    return {toPhysical(logical.x(), ratio), toPhysical(logical.y(), ratio),
            toPhysical(logical.width(), ratio), toPhysical(logical.height(), ratio)};
}

inline QRect toLogical(const Bounds& physical, qreal ratio) {
    return {toLogical(physical.left, ratio), toLogical(physical.top, ratio),
            toLogical(physical.width, ratio), toLogical(physical.height, ratio)};
}

// The physical pixels wholly inside a widget of this size whose corner lies
// on a whole physical pixel: what the widget really has on screen.
inline Size wholePhysicalPixels(QSize logical, qreal ratio) {
    using physical_pixels_detail::down;
    return {down(logical.width() * ratio), down(logical.height() * ratio)};
}

// The smallest device-independent rectangle that covers every physical pixel
// of physical: a widget there can paint each of them.
inline QRect logicalCover(const Bounds& physical, qreal ratio) {
    using physical_pixels_detail::down;
    using physical_pixels_detail::up;
    const int left = down(physical.left / ratio);
    const int top = down(physical.top / ratio);
    const int right = up((physical.left + physical.width) / ratio);
    const int bottom = up((physical.top + physical.height) / ratio);
    return {left, top, right - left, bottom - top};
}

// A physical point in exact device-independent coordinates, which a painter
// maps back onto that very pixel's corner.
inline QPointF toLogicalExactly(Point physical, qreal ratio) {
    return {physical.x / ratio, physical.y / ratio};
}

}  // namespace vellumark
