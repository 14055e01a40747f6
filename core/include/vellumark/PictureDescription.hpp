// What a screen reader says about the picture beyond its name: what a sighted
// user sees in it, in the user's language.
#pragma once

#include <cstdint>
#include <string>

namespace vellumark {

// "Version 4, 33 × 33 modules, 267 pixels" in English; in Russian the nouns
// take the form that their number asks for ("33 × 33 модуля, 267 пикселей").
// Throws std::invalid_argument for a negative size or width.
std::u16string pictureDescription(std::int32_t langId, int version, int modulesPerSide,
                                  int pictureWidth);

}  // namespace vellumark
