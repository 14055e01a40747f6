// The symbol as a vector drawing, for paste targets that scale it (documents,
// slides, print): SVG with the dark modules as one path on a light square.
#pragma once

#include <string>

#include "vellumark/DarkRuns.hpp"
#include "vellumark/ModuleGrid.hpp"

namespace vellumark {

// An SVG document of modules with a quiet zone of kQuietZone modules,
// one user unit per module, whose nominal width and height are side pixels.
// An empty grid gives a light square of that size.
std::string symbolSvg(const ModuleGrid& modules, int side);

}  // namespace vellumark
