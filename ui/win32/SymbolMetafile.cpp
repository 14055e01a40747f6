/*
 * Draws the module grid into an enhanced metafile sized to side screen pixels: the screen's
 * millimetre-per-pixel ratio sets the frame, the mapping mode makes one logical unit per module,
 * and each horizontal run of dark modules becomes one black rectangle on white.
 */
#include "SymbolMetafile.hpp"

#include <algorithm>

#include "Platform.hpp"
#include "SystemMessage.hpp"
#include "vellumark/DarkRuns.hpp"

namespace vellumark::win32 {

HENHMETAFILE symbolMetafile(const ModuleGrid& modules, int side) {
    side = std::max(side, 1);
    const int extent = drawingExtent(modules);
    // The frame is in 0.01 mm: side screen pixels, measured on the screen.
    HDC screen = GetDC(nullptr);
    const int widthMm = GetDeviceCaps(screen, HORZSIZE), widthPx = GetDeviceCaps(screen, HORZRES);
    const int heightMm = GetDeviceCaps(screen, VERTSIZE), heightPx = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    // MulDiv rounds to the nearest value: side 200 on a 340 mm, 1920-pixel-wide screen gives 200 *
    // 34000 / 1920, about 3542 hundredths of a millimetre.
    const RECT frame{0, 0, MulDiv(side, widthMm * 100, widthPx), MulDiv(side, heightMm * 100, heightPx)};

    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, L"Vellumark\0QR symbol\0");
    if (!dc) throw PlatformError("Cannot copy the picture: " + systemMessage(GetLastError()));
    // One logical unit per module, side pixels for the whole square.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, extent, extent, nullptr);
    SetViewportExtEx(dc, side, side, nullptr);
    const RECT all{0, 0, extent, extent};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    forEachDarkRun(modules, [dc, black](int row, int first, int length) {
        // FillRect leaves out the right and bottom edges, so right = first + length covers exactly
        // length modules.
        const RECT run{first, row, first + length, row + 1};
        FillRect(dc, &run, black);
    });
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    if (!metafile) throw PlatformError("Cannot copy the picture: " + systemMessage(GetLastError()));
    return metafile;
}

}  // namespace vellumark::win32
