// Conversions between Qt's device-independent pixels and the physical screen
// pixels that the form counts in. Where the device pixel ratio is 1 they are
// the identity; elsewhere they round to the nearest pixel.
#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "vellumark/Geometry.hpp"

namespace vellumark {

// A length in device-independent pixels as physical pixels.
inline int toPhysical(int logical, qreal ratio) { return qRound(logical * ratio); }

// A length in physical pixels as device-independent pixels.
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

}  // namespace vellumark
