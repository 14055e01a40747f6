// The picture as OLE data, for dragging it into another program: the formats
// Copy puts on the clipboard, from the one list of PictureRenderings (CF_DIB,
// "PNG", CF_ENHMETAFILE), rendered once when the drag starts.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::win32 {

// A data object offering picture as CF_DIB and "PNG" (TYMED_HGLOBAL) and
// modules as CF_ENHMETAFILE (TYMED_ENHMF) of the picture's size; each GetData
// hands out a fresh copy the receiver releases. Reference count 1: the
// caller releases it. Throws PlatformError when a rendering cannot be made.
IDataObject* createPictureDataObject(const PixelView& picture, const ModuleGrid& modules);

// Drags the picture out with DoDragDrop until it is dropped or cancelled
// (Esc, or the button released over no target); needs OleInitialize on this
// thread. Returns DoDragDrop's result.
HRESULT dragPictureOut(const PixelView& picture, const ModuleGrid& modules);

}  // namespace vellumark::win32
