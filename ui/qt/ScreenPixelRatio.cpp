/*
 * Uses the output's own scale for the widget's screen where OutputScale reports one, otherwise
 * Qt's fractional ratio.
 */
#include "ScreenPixelRatio.hpp"

#include <QScreen>
#include <QWidget>

#include "quirks/OutputScale.hpp"

namespace vellumark {

qreal screenPixelRatio(const QWidget& widget) {
    if (const QScreen* screen = widget.screen())
        if (const std::optional<double> scale = OutputScale::of(*screen)) return *scale;
    // Reached with no screen, or with no scale reported for it.
    return widget.devicePixelRatioF();
}

}  // namespace vellumark
