#include "vellumark/SymbolSvg.hpp"

#include <algorithm>

namespace vellumark {
namespace {

// Each run of dark modules in a row becomes one rectangle of the path.
void appendRowRuns(const ModuleGrid& modules, int y, std::string& path) {
    const std::uint8_t* row = modules.row(y);
    const int size = modules.size();
    for (int x = 0; x < size;) {
        if (!row[x]) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < size && row[x]) ++x;
        path += 'M' + std::to_string(start + kSvgQuietZone) + ' ' +
                std::to_string(y + kSvgQuietZone) + 'h' + std::to_string(x - start) + "v1h-" +
                std::to_string(x - start) + 'z';
    }
}

}  // namespace

std::string symbolSvg(const ModuleGrid& modules, int side) {
    const int extent = modules.size() > 0 ? modules.size() + 2 * kSvgQuietZone : 1;
    const std::string px = std::to_string(std::max(side, 0)) + "px";
    const std::string units = std::to_string(extent);
    std::string path;
    for (int y = 0; y < modules.size(); ++y) appendRowRuns(modules, y, path);

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px +
        "\" height=\"" + px + "\" viewBox=\"0 0 " + units + ' ' + units +
        "\" shape-rendering=\"crispEdges\">\n"
        "<rect width=\"" + units + "\" height=\"" + units + "\" fill=\"#FFFFFF\"/>\n";
    if (!path.empty()) svg += "<path d=\"" + path + "\" fill=\"#000000\"/>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace vellumark
