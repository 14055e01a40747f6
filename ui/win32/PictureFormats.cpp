/*
 * Renders a picture for the clipboard and for OLE: the DIB bytes, the PNG bytes and an enhanced
 * metafile, each made once when PictureRenderings is constructed. formats_ and bytes_ are parallel
 * lists, and one index picks both a format and its bytes. medium() makes a fresh handle on every
 * call, so the renderings stay owned by PictureRenderings and each receiver frees only its own
 * copy.
 */
#include "PictureFormats.hpp"

#include <cstring>

#include "Platform.hpp"
#include "SymbolMetafile.hpp"
#include "SystemMessage.hpp"
#include "vellumark/PngEncoder.hpp"

namespace vellumark::win32 {

std::string dibBytes(const PixelView& picture) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = picture.width;
    header.biHeight = picture.height;  // positive: bottom-up, which every reader takes
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    // Four bytes per pixel: width 100 gives 400-byte rows, always a multiple of 4, so DIB row
    // alignment needs no padding.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    // For 100×50 this gives 400 × 50 = 20000 bytes after the header.
    header.biSizeImage = static_cast<DWORD>(rowBytes * picture.height);

    std::string bytes(sizeof(header) + header.biSizeImage, '\0');
    std::memcpy(bytes.data(), &header, sizeof(header));
    char* rows = bytes.data() + sizeof(header);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(rows + (picture.height - 1 - y) * rowBytes, picture.row(y), rowBytes);
    return bytes;
}

// Registering the same name again returns the same id, so calling this on each use is enough.
UINT pngFormat() { return RegisterClipboardFormatW(L"PNG"); }

HGLOBAL globalBytes(const std::string& bytes) {
    // A movable block has no fixed address until GlobalLock gives one.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) throw PlatformError("Cannot copy the picture: " + systemMessage(GetLastError()));
    void* data = GlobalLock(memory);
    if (!data) {
        // The error is read before GlobalFree, which could overwrite it; the block is freed so a
        // throw does not leak it.
        const DWORD error = GetLastError();
        GlobalFree(memory);
        throw PlatformError("Cannot copy the picture: " + systemMessage(error));
    }
    std::memcpy(data, bytes.data(), bytes.size());
    // Unlocked before it is handed out; the receiver locks the block itself when it reads it.
    GlobalUnlock(memory);
    return memory;
}

PictureRenderings::PictureRenderings(const PixelView& picture, const ModuleGrid& modules)
    : dib_(dibBytes(picture)), png_(encodePng(picture)),
      metafile_(symbolMetafile(modules, picture.width)) {
    // Each offer adds to both lists together, keeping them the same length and index for index.
    const auto offer = [this](UINT format, DWORD tymed, const std::string* bytes) {
        formats_.push_back({static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, tymed});
        bytes_.push_back(bytes);
    };
    // The order in which Copy puts them on the clipboard and a drag lists them.
    offer(CF_DIB, TYMED_HGLOBAL, &dib_);
    offer(pngFormat(), TYMED_HGLOBAL, &png_);
    // No bytes are given for the metafile: medium() picks its branch by tymed and copies metafile_
    // instead.
    offer(CF_ENHMETAFILE, TYMED_ENHMF, nullptr);
}

// Only this original is deleted here; every copy that medium() makes belongs to its receiver.
PictureRenderings::~PictureRenderings() { DeleteEnhMetaFile(metafile_); }

STGMEDIUM PictureRenderings::medium(std::size_t index) const {
    STGMEDIUM medium{};
    medium.tymed = formats_[index].tymed;
    // The branch is chosen by tymed, so every TYMED_HGLOBAL entry has to carry non-null bytes.
    if (medium.tymed == TYMED_HGLOBAL) {
        medium.hGlobal = globalBytes(*bytes_[index]);
    } else {
        // With no file name, the copy is a new metafile held in memory.
        medium.hEnhMetaFile = CopyEnhMetaFileW(metafile_, nullptr);
        if (!medium.hEnhMetaFile)
            throw PlatformError("Cannot copy the picture: " + systemMessage(GetLastError()));
    }
    return medium;
}

}  // namespace vellumark::win32
