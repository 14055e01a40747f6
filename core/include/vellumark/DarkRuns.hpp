// The dark modules of a symbol as runs along its rows, for the writers that
// draw it as vector shapes (the SVG, and the enhanced metafile on Windows):
// each run becomes one rectangle, placed inside the quiet zone given here.
#pragma once

#include "vellumark/ModuleGrid.hpp"

namespace vellumark {

// Modules of light margin around the symbol, as the QR standard asks.
constexpr int kQuietZone = 4;

// Modules per side of the drawing: the symbol with the quiet zone on every
// side, or 1 for an empty grid, which is drawn as a light square.
inline int drawingExtent(const ModuleGrid& modules) {
    return modules.size() > 0 ? modules.size() + 2 * kQuietZone : 1;
}

// Calls run(row, firstColumn, length) once for each longest run of dark
// modules along a row of modules: rows top to bottom, runs left to right.
// row and firstColumn are in drawing units, the quiet zone added: module
// (x, y) lies at (x + kQuietZone, y + kQuietZone). length is at least 1 and
// the run ends at the edge of the symbol at the latest. No call for a light
// row or an empty grid.
template <typename Run>
void forEachDarkRun(const ModuleGrid& modules, Run&& run) {
    const int size = modules.size();
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* row = modules.row(y);
        for (int x = 0; x < size;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < size && row[x]) ++x;
            run(y + kQuietZone, first + kQuietZone, x - first);
        }
    }
}

}  // namespace vellumark
