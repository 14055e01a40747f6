// The picture in the formats that Copy and a drag hand to other programs:
// CF_DIB, the registered "PNG" format and CF_ENHMETAFILE.
#pragma once

#include <windows.h>

#include <string>

#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::win32 {

// The BITMAPINFOHEADER and pixel rows of a CF_DIB for picture: a 32-bit
// bottom-up BI_RGB bitmap of the picture's size with its exact pixels.
std::string dibBytes(const PixelView& picture);

// The registered clipboard format "PNG", which image editors and browsers
// take before a DIB.
UINT pngFormat();

// The picture's renderings, made once for one Copy or one drag.
struct PictureRenderings {
    std::string dib;  // dibBytes
    std::string png;  // encodePng of the same pixels
};
PictureRenderings renderPicture(const PixelView& picture);

// A movable global block holding bytes, as clipboard and OLE data take them;
// the caller owns it. Throws PlatformError when it cannot be made.
HGLOBAL globalBytes(const std::string& bytes);

}  // namespace vellumark::win32
