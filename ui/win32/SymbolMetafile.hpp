// The symbol as an enhanced metafile, the vector drawing that Windows
// documents and slides paste: the same drawing as the SVG, the dark modules
// on a white square with a quiet zone of 4 modules.
#pragma once

#include <windows.h>

#include "vellumark/ModuleGrid.hpp"

namespace vellumark::win32 {

// A metafile whose frame is side x side pixels of the screen, one logical
// unit per module; the caller owns it (DeleteEnhMetaFile, or hand it to the
// clipboard). Throws PlatformError when GDI cannot make it.
HENHMETAFILE symbolMetafile(const ModuleGrid& modules, int side);

}  // namespace vellumark::win32
