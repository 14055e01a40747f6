// The one ratio between the form's physical pixels and Qt's device-independent
// ones, for every part of the front end that converts between them.
#pragma once

#include <QtGlobal>

class QWidget;

namespace vellumark {

// The physical screen pixels per device-independent pixel of widget's window
// as it shows on screen: Qt's device pixel ratio, or the output's own scale
// where the compositor resamples Qt's buffer to it (OutputScale).
qreal screenPixelRatio(const QWidget& widget);

}  // namespace vellumark
