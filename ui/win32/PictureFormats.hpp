// The picture in the formats that Copy and a drag hand to other programs, in
// one list that both take: CF_DIB, the registered "PNG" format and
// CF_ENHMETAFILE, in that order. A format added to the list reaches both.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::win32 {

// The BITMAPINFOHEADER and pixel rows of a CF_DIB for picture: a 32-bit
// bottom-up BI_RGB bitmap of the picture's size with its exact pixels.
std::string dibBytes(const PixelView& picture);

// The registered clipboard format "PNG", which image editors and browsers
// take before a DIB.
UINT pngFormat();

// A movable global block holding bytes, as clipboard and OLE data take them;
// the caller owns it. Throws PlatformError when it cannot be made.
HGLOBAL globalBytes(const std::string& bytes);

// The picture's renderings, made once for one Copy or one drag, with the
// formats that offer them. Neither copied nor moved: formats point into it.
class PictureRenderings {
public:
    // Renders picture as a DIB and a PNG of its exact pixels, and modules as
    // a metafile of the picture's size (symbolMetafile). Throws
    // PlatformError when a rendering cannot be made.
    PictureRenderings(const PixelView& picture, const ModuleGrid& modules);
    ~PictureRenderings();
    PictureRenderings(const PictureRenderings&) = delete;
    PictureRenderings& operator=(const PictureRenderings&) = delete;

    // The formats in the order they are offered, most exact first: CF_DIB
    // and "PNG" as TYMED_HGLOBAL, CF_ENHMETAFILE as TYMED_ENHMF; each for
    // DVASPECT_CONTENT, lindex -1, no target device.
    const std::vector<FORMATETC>& formats() const { return formats_; }

    // A fresh copy of the rendering of formats()[index] (index < the
    // number of formats), with that format's tymed and no pUnkForRelease:
    // the receiver owns it (ReleaseStgMedium, or hand it to the clipboard).
    // Throws PlatformError when the copy cannot be made.
    STGMEDIUM medium(std::size_t index) const;

private:
    std::string dib_;
    std::string png_;
    HENHMETAFILE metafile_;
    std::vector<FORMATETC> formats_;
    std::vector<const std::string*> bytes_;  // per format: its block, or null for the metafile
};

}  // namespace vellumark::win32
