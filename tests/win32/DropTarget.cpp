// Another program's window that takes one OLE drop, for dragging the picture
// out of Vellumark.exe under Wine: a top-level window titled "Drop target"
// registered with RegisterDragDrop. It prints each call its IDropTarget gets,
// and on Drop reads CF_DIB, "PNG" and CF_ENHMETAFILE with GetData as a
// receiving program does, writes them to FOLDER as drop-dib.bmp, drop.png and
// drop-metafile.bmp (the metafile played into a bitmap), then quits. With no
// drop within a minute it quits with exit code 1.
// Usage: vellumark_drop_target FOLDER (a Windows path)
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Identifies the one timer that windowProc acts on. A WM_TIMER with any other id is swallowed
// without quitting.
constexpr UINT_PTR kGiveUpTimer = 1;
// One minute in milliseconds. The timer would repeat, but its first firing already posts the quit.
constexpr UINT kGiveUpAfterMs = 60000;

// Taken from the command line before the window exists. writeFile puts it and a backslash before
// every file name, so it must be set before any drop can arrive.
std::wstring folder;
// Set only by Drop. wmain reads it after the message loop to choose between "dropped" and "no
// drop" for its last line.
bool dropped = false;

// Each line is flushed at once, so a process reading this output sees every call as it happens
// rather than when the buffer fills.
void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Fails when the file cannot be opened, when fewer bytes than asked are written, or when closing
// fails. Once the file is open, the close always runs.
bool writeFile(const std::wstring& name, const void* bytes, std::size_t size) {
    FILE* out = _wfopen((folder + L"\\" + name).c_str(), L"wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

// Registering a name that already exists returns the same number, so this yields the id that the
// sending program registered for "PNG".
CLIPFORMAT pngFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"PNG")); }

// Predefined formats get their constant's name and registered formats their quoted name. Anything
// else falls back to its number, for the DragEnter line.
std::string formatName(CLIPFORMAT format) {
    switch (format) {
    case CF_DIB: return "CF_DIB";
    case CF_DIBV5: return "CF_DIBV5";
    case CF_BITMAP: return "CF_BITMAP";
    case CF_ENHMETAFILE: return "CF_ENHMETAFILE";
    case CF_METAFILEPICT: return "CF_METAFILEPICT";
    }
    wchar_t name[128] = {};
    // Characters outside ASCII become '?', so the line stays single bytes on stdout.
    if (GetClipboardFormatNameW(format, name, 128) > 0) {
        std::string narrow;
        for (const wchar_t* c = name; *c; ++c) narrow += static_cast<char>(*c < 128 ? *c : '?');
        return "\"" + narrow + "\"";
    }
    return std::to_string(format);
}

// The formats the data object lists, as one line.
std::string listedFormats(IDataObject* data) {
    std::string listed;
    IEnumFORMATETC* formats = nullptr;
    // A failed enumeration gives a fixed note in place of the list, and the drag goes on.
    if (data->EnumFormatEtc(DATADIR_GET, &formats) != S_OK || !formats)
        return "(EnumFormatEtc failed)";
    FORMATETC format;
    ULONG count = 0;
    // Formats come one at a time until Next reports anything but S_OK or delivers none. ptd is
    // freed because the enumerator hands each target device to the caller.
    while (formats->Next(1, &format, &count) == S_OK && count == 1) {
        listed += (listed.empty() ? "" : " ") + formatName(format.cfFormat);
        CoTaskMemFree(format.ptd);
    }
    formats->Release();
    return listed;
}

// A CF_DIB block as a .bmp file: the file header, then the block as it is.
bool writeDib(HGLOBAL block, const std::wstring& name) {
    const SIZE_T size = GlobalSize(block);
    const auto* dib = static_cast<const BYTE*>(GlobalLock(block));
    // A block shorter than a BITMAPINFOHEADER cannot be read, so nothing is written.
    if (!dib || size < sizeof(BITMAPINFOHEADER)) return false;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    // The colour table length is biClrUsed when given, otherwise the full table for 8 bits or
    // fewer. For example, 8 bits give 256 entries; a 32-bit block with biClrUsed zero has none.
    DWORD colours = header->biClrUsed;
    if (!colours && header->biBitCount <= 8) colours = 1u << header->biBitCount;
    // A bare header with BI_BITFIELDS is followed by its three colour masks.
    const bool masksFollow =
        header->biCompression == BI_BITFIELDS && header->biSize == sizeof(BITMAPINFOHEADER);
    const DWORD masks = masksFollow ? 12 : 0;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // Worked example: a 32-bit BI_RGB block with a 40-byte header gives 14 + 40 + 0 + 0 = 54, the
    // offset where the pixels begin in the file.
    file.bfOffBits = sizeof(file) + header->biSize + masks + colours * 4;
    // The file is the 14-byte file header followed by the whole block as it is, so its size is
    // their sum.
    file.bfSize = static_cast<DWORD>(sizeof(file) + size);
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&file),
                            reinterpret_cast<const BYTE*>(&file) + sizeof(file));
    bytes.insert(bytes.end(), dib, dib + size);
    GlobalUnlock(block);
    // A negative height here means the block is stored top-down.
    say("  CF_DIB: " + std::to_string(header->biWidth) + " x " + std::to_string(header->biHeight) +
        ", " + std::to_string(header->biBitCount) + " bits");
    return writeFile(name, bytes.data(), bytes.size());
}

// Used for the "PNG" format: its bytes go to the file unchanged, GlobalSize giving the length.
bool writeBlock(HGLOBAL block, const std::wstring& name) {
    const SIZE_T size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    if (!bytes) return false;
    const bool written = writeFile(name, bytes, size);
    GlobalUnlock(block);
    say("  PNG: " + std::to_string(size) + " bytes");
    return written;
}

// The metafile played at its frame's size in pixels into a white bitmap, as a
// document shows it, and written bottom-up as a .bmp file.
bool writeMetafile(HENHMETAFILE metafile, const std::wstring& name) {
    // A metafile whose header cannot be read is not written.
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header)) return false;
    // The frame is in 0.01 mm; the reference device gives pixels per mm.
    const int side = MulDiv(header.rclFrame.right - header.rclFrame.left, header.szlDevice.cx,
                            header.szlMillimeters.cx * 100);
    say("  CF_ENHMETAFILE: frame " + std::to_string(side) + " pixels, " +
        std::to_string(header.nRecords) + " records");
    // Rejects a frame of no size, and one over 10000 pixels, which would ask for up to 10000 ×
    // 10000 × 4 = 400,000,000 bytes.
    if (side <= 0 || side > 10000) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    // A positive height makes the DIB bottom-up, the .bmp order, so the bits can be written as
    // they are.
    info.bmiHeader.biHeight = side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(side) * side * 4;
    void* bits = nullptr;
    // The DIB section hands back a pointer to its pixels in bits, so what the metafile draws can
    // be copied out directly.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool written = false;
    if (bitmap && bits) {
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, side, side};
        // Painted white first, so any part the metafile does not draw comes out white, as on a
        // page.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The picture is stretched to fill the whole side × side square.
        PlayEnhMetaFile(dc, metafile, &all);
        // GDI may batch drawing, so the flush makes sure every pixel is in bits before they are
        // copied.
        GdiFlush();
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        // A 32-bit BI_RGB header has no masks or colour table after it, so the pixels start at 14
        // + 40 = 54 bytes.
        file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
        file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
        std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&file),
                                reinterpret_cast<const BYTE*>(&file) + sizeof(file));
        const auto* headerBytes = reinterpret_cast<const BYTE*>(&info.bmiHeader);
        bytes.insert(bytes.end(), headerBytes, headerBytes + sizeof(info.bmiHeader));
        bytes.insert(bytes.end(), static_cast<const BYTE*>(bits),
                     static_cast<const BYTE*>(bits) + info.bmiHeader.biSizeImage);
        written = writeFile(name, bytes.data(), bytes.size());
        // The bitmap is selected out before DeleteObject below, since GDI does not delete a bitmap
        // still selected into a DC.
        SelectObject(dc, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    return written;
}

// Reads one format with GetData and writes it; says what failed.
void take(IDataObject* data, CLIPFORMAT format, DWORD tymed, const char* what) {
    // DVASPECT_CONTENT with lindex -1 asks for the whole content, in the one medium given by
    // tymed.
    FORMATETC asked{format, nullptr, DVASPECT_CONTENT, -1, tymed};
    STGMEDIUM medium{};
    const HRESULT result = data->GetData(&asked, &medium);
    // A success that hands back another medium counts as a failure too. The HRESULT is printed as
    // eight hex digits.
    if (result != S_OK || medium.tymed != tymed) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08lx", static_cast<unsigned long>(result));
        say(std::string("  ") + what + ": GetData failed, " + hex);
        // A successful GetData leaves the medium to the receiver even when it is the wrong kind,
        // so it is still released.
        if (result == S_OK) ReleaseStgMedium(&medium);
        return;
    }
    bool written = false;
    // The last branch is reached only by the "PNG" format.
    if (format == CF_DIB)
        written = writeDib(medium.hGlobal, L"drop-dib.bmp");
    else if (format == CF_ENHMETAFILE)
        written = writeMetafile(medium.hEnhMetaFile, L"drop-metafile.bmp");
    else
        written = writeBlock(medium.hGlobal, L"drop.png");
    if (!written) say(std::string("  ") + what + ": could not be written");
    // Releasing the medium frees the global block or the metafile that GetData handed over.
    ReleaseStgMedium(&medium);
}

// An IDropTarget that logs its calls. Its only state is the reference count and whether DragOver
// has been logged yet.
class DropTarget : public IDropTarget {
public:
    // The count only goes up and down. Release never deletes the object, which lives on wmain's
    // stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&references_); }
    // Hands out the same object for IUnknown and IDropTarget, adding a reference as COM requires.
    // Any other interface clears the output and is refused.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    // Lists the offered formats once, as the drag enters. The effect is narrowed to copy, so a
    // source that also allows move sees only copy accepted.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        say("DragEnter: " + listedFormats(data));
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        // DragOver arrives with every mouse move, so only the first one is printed.
        if (!overSaid_) say("DragOver");
        overSaid_ = true;
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        say("DragLeave");
        return S_OK;
    }
    // Reads the three formats in a fixed order, then posts quit code 0, so the message loop ends
    // and wmain returns success.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        say("Drop");
        take(data, CF_DIB, TYMED_HGLOBAL, "CF_DIB");
        take(data, pngFormat(), TYMED_HGLOBAL, "PNG");
        take(data, CF_ENHMETAFILE, TYMED_ENHMF, "CF_ENHMETAFILE");
        *effect &= DROPEFFECT_COPY;
        dropped = true;
        PostQuitMessage(0);
        return S_OK;
    }

private:
    // Starts at one for its stack owner, so OLE's balanced AddRef and Release calls never bring it
    // to zero.
    LONG references_ = 1;
    bool overSaid_ = false;
};

// The give-up timer posts quit code 1. Painting fills the invalid area light grey.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kGiveUpTimer) PostQuitMessage(1);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        EndPaint(window, &ps);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Exit codes are 2 for wrong arguments, 3 when OLE cannot start and 4 when registration fails.
// Otherwise the quit code is returned: 0 after a drop, 1 after the timeout or a GetMessage error.
int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        say("usage: vellumark_drop_target FOLDER");
        return 2;
    }
    folder = argv[1];
    // OLE must be initialised on this thread before RegisterDragDrop can register the window.
    if (FAILED(OleInitialize(nullptr))) {
        say("OleInitialize failed");
        return 3;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"VellumarkDropTarget";
    RegisterClassW(&windowClass);
    // Left of where Vellumark's window opens, in the middle of the screen.
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"Drop target", WS_OVERLAPPEDWINDOW, 20, 100,
                        300, 400, nullptr, nullptr, instance, nullptr);
    DropTarget target;
    // The target must outlive its registration. RevokeDragDrop at the end runs while target is
    // still in scope.
    const HRESULT registered = RegisterDragDrop(window, &target);
    if (registered != S_OK) {
        say("RegisterDragDrop failed");
        return 4;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // Starts the minute within which a drop has to come.
    SetTimer(window, kGiveUpTimer, kGiveUpAfterMs, nullptr);
    say("ready");
    MSG message;
    // Kept at 1 unless the loop ends through a WM_QUIT.
    int status = 1;
    while (true) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessage returns 0 on WM_QUIT, with the code in wParam, and -1 on error, which is
            // reported as 1.
            status = got == 0 ? static_cast<int>(message.wParam) : 1;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Revoked before the window is destroyed and before target leaves scope, so OLE lets go of the
    // target while it still exists.
    RevokeDragDrop(window);
    DestroyWindow(window);
    OleUninitialize();
    say(dropped ? "dropped" : "no drop");
    return status;
}
