#include "PictureFormats.hpp"

#include <cstring>

#include "Platform.hpp"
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
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    header.biSizeImage = static_cast<DWORD>(rowBytes * picture.height);

    std::string bytes(sizeof(header) + header.biSizeImage, '\0');
    std::memcpy(bytes.data(), &header, sizeof(header));
    char* rows = bytes.data() + sizeof(header);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(rows + (picture.height - 1 - y) * rowBytes, picture.row(y), rowBytes);
    return bytes;
}

UINT pngFormat() { return RegisterClipboardFormatW(L"PNG"); }

PictureRenderings renderPicture(const PixelView& picture) {
    return {dibBytes(picture), encodePng(picture)};
}

HGLOBAL globalBytes(const std::string& bytes) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) throw PlatformError("Cannot copy the picture: " + systemMessage(GetLastError()));
    void* data = GlobalLock(memory);
    if (!data) {
        const DWORD error = GetLastError();
        GlobalFree(memory);
        throw PlatformError("Cannot copy the picture: " + systemMessage(error));
    }
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

}  // namespace vellumark::win32
