// The form's font as Qt takes it.
#pragma once

#include <QFont>

#include "FormDesign.hpp"

namespace vellumark::design {

// The design's family and character height; where the family is missing,
// Liberation Serif, which has the same metrics.
inline QFont formFont() {
    QFont font;
    font.setFamilies({QString::fromUtf16(kFontFamily), QStringLiteral("Liberation Serif")});
    font.setPixelSize(kFontCharacterHeight);
    return font;
}

}  // namespace vellumark::design
