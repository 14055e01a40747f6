// The sizes and looks of the form's design, in device-independent pixels at
// 96 pixels per inch; Qt scales them with the screen.
#pragma once

#include <QFont>

namespace vellumark::design {

constexpr int kClientWidth = 496;
constexpr int kClientHeight = 473;
constexpr int kMinimumWidth = 512;
constexpr int kMinimumHeight = 300;
constexpr int kPanel2Height = 230;
constexpr int kStatusBarHeight = 19;

// Times New Roman with 21 pixels of character height; where it is missing,
// Liberation Serif, which has the same metrics.
inline QFont formFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPixelSize(21);
    return font;
}

}  // namespace vellumark::design
