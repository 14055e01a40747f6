/*
 * Writes the module grid as an SVG document whose viewBox spans drawingExtent modules and whose
 * size is side pixels. A white rectangle fills the view, and a single black path holds one
 * 1-module-high rectangle per horizontal run of dark modules.
 */
#include "vellumark/SymbolSvg.hpp"

#include <algorithm>

namespace vellumark {

std::string symbolSvg(const ModuleGrid& modules, int side) {
    const int extent = drawingExtent(modules);
    // A negative side is written as 0px.
    const std::string px = std::to_string(std::max(side, 0)) + "px";
    const std::string units = std::to_string(extent);
    // Each run of dark modules in a row becomes one rectangle of the path.
    std::string path;
    // A run in row 3 starting at module 5 with length 2 adds "M5 3h2v1h-2z", a closed 2 × 1
    // rectangle.
    forEachDarkRun(modules, [&path](int row, int first, int length) {
        path += 'M' + std::to_string(first) + ' ' + std::to_string(row) + 'h' +
                std::to_string(length) + "v1h-" + std::to_string(length) + 'z';
    });

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px +
        "\" height=\"" + px + "\" viewBox=\"0 0 " + units + ' ' + units +
        "\" shape-rendering=\"crispEdges\">\n"
        "<rect width=\"" + units + "\" height=\"" + units + "\" fill=\"#FFFFFF\"/>\n";
    // With no dark runs the path element is left out, so only the white rectangle remains.
    if (!path.empty()) svg += "<path d=\"" + path + "\" fill=\"#000000\"/>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace vellumark
