/*
 * Supports Vellumark's Windows tests. TestWindow owns one main window, whose message boxes are
 * recorded instead of shown. It drives the memo with sent messages and reads back status text,
 * geometry and the picture's pixels. Every input is followed by pumpMessages, so queued work runs
 * before a check. Clipboard and medium readers turn a CF_DIB block, a named block or an enhanced
 * metafile into pixel lists masked to 24 bits, like picturePixels, so they compare with
 * expectedPicture, which paints the symbol apart from the window. With a dump folder set in
 * options, pictures are also written beside their text for a decoder.
 */
#include "Harness.hpp"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "Check.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/SymbolEncoder.hpp"
#include "vellumark/SymbolPainter.hpp"
#include "vellumark/Utf.hpp"
#include "WideText.hpp"

namespace vellumark::wintest {

// A function-local static exists from its first use, whatever order the test files' statics are
// built in.
Options& options() {
    static Options value;
    return value;
}

// options().russian chooses which set of the program's strings the checks expect. Each set is
// given in the order of ExpectedTexts' fields.
const ExpectedTexts& expectedTexts() {
    static const ExpectedTexts english{u"Type text", u"Symbols: ", u", image width: ",
                                       u"Encoding text from clipboard on startup.",
                                       u"Error. The text may be too long."};
    static const ExpectedTexts russian{u"Введите текст", u"Количество символов: ",
                                       u", ширина изображения: ",
                                       u"При запуске кодируется текст из буфера обмена.",
                                       u"Ошибка. Возможно, текст слишком большой."};
    return options().russian ? russian : english;
}

// Widening byte by byte is enough, since to_string gives only ASCII digits and a minus sign.
std::u16string digits(long long n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

// The status text up to the width value. For example, 11 characters give the count label, "11" and
// the width label; tests then add the side's digits.
std::u16string statusPrefix(std::size_t characters) {
    return expectedTexts().countLabel + digits(static_cast<long long>(characters)) +
           expectedTexts().widthLabel;
}

// Dispatches every message queued now and returns once the queue is empty. A WM_QUIT is dropped
// rather than dispatched.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The lambda holds its own shared_ptr to the box list, so the list lives as long as either owner.
// Each box is recorded with its owner, text, caption and flags, and answered IDOK, so no dialog
// waits for a click.
TestWindow::TestWindow() : boxes_(std::make_shared<std::vector<RecordedBox>>()) {
    auto boxes = boxes_;
    window_ = std::make_unique<win32::MainWindow>(
        GetModuleHandleW(nullptr), [boxes](HWND owner, const wchar_t* text, const wchar_t* caption,
                                           UINT flags) {
            boxes->push_back({owner, win32::fromWide(text, std::wcslen(text)),
                              win32::fromWide(caption, std::wcslen(caption)), flags});
            return IDOK;
        });
    // Showing and pumping gives the window its layout and first picture before any test reads
    // them.
    window_->show(SW_SHOWNORMAL);
    pumpMessages();
}

// The window is destroyed first, then the pump runs the messages its destruction queued, before
// the next test builds a window.
TestWindow::~TestWindow() {
    window_.reset();
    pumpMessages();
}

void TestWindow::paste(const std::u16string& text) {
    const std::wstring wide = win32::toWide(text);
    // EM_REPLACESEL inserts at the caret as a paste does; TRUE lets the change be undone.
    SendMessageW(window_->memo(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
    pumpMessages();
}

void TestWindow::typeCharacter(wchar_t character) {
    // lParam 1 is a repeat count of one.
    SendMessageW(window_->memo(), WM_CHAR, character, 1);
    pumpMessages();
}

void TestWindow::clearMemo() {
    // Selecting from 0 to -1 takes the whole text, which WM_CLEAR then deletes.
    SendMessageW(window_->memo(), EM_SETSEL, 0, -1);
    SendMessageW(window_->memo(), WM_CLEAR, 0, 0);
    pumpMessages();
}

void TestWindow::pressKey(WPARAM key) {
    // The key-up lParam carries a repeat count of 1 with the previous-state and transition bits
    // set, as a real key release does.
    SetFocus(window_->memo());
    SendMessageW(window_->memo(), WM_KEYDOWN, key, 1);
    SendMessageW(window_->memo(), WM_KEYUP, key, 0xC0000001);
    pumpMessages();
}

std::u16string TestWindow::memoText() {
    const int length = GetWindowTextLengthW(window_->memo());
    // One extra character leaves room for the terminator. Only the count actually copied is
    // converted.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window_->memo(), text.data(), length + 1);
    return win32::fromWide(text.data(), static_cast<std::size_t>(copied));
}

std::u16string TestWindow::statusText() {
    // In simple mode the status bar gives its one text as part 0.
    const HWND bar = window_->statusBar();
    // The low word holds the length; the high word holds the drawing type.
    const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    return win32::fromWide(text.data(), length);
}

RECT TestWindow::windowRect() {
    RECT rect{};
    GetWindowRect(window_->handle(), &rect);
    return rect;
}

RECT TestWindow::childRect(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Turns the screen rectangle into the parent's client coordinates, treating the RECT's two
    // corners as two POINTs.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE TestWindow::clientSize(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // A client rectangle starts at 0,0, so right and bottom are the width and height.
    return {rect.right, rect.bottom};
}

int TestWindow::statusBarHeight() {
    const RECT bar = childRect(window_->statusBar());
    return bar.bottom - bar.top;
}

int TestWindow::bottomPanelHeight() { return clientSize(window_->bottomPanel()).cy; }

std::vector<std::uint32_t> TestWindow::picturePixels() {
    const HBITMAP bitmap = window_->picture().bitmap();
    if (!bitmap) return {};
    DIBSECTION section{};
    // Only a DIB section fills a whole DIBSECTION; any other bitmap yields an empty list.
    if (GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) return {};
    const int width = section.dsBm.bmWidth;
    const int height = section.dsBm.bmHeight;
    const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
    // The bits are read as width × height 32-bit pixels, row by row, in the section's own order.
    std::vector<std::uint32_t> pixels(bits, bits + static_cast<std::size_t>(width) * height);
    // The top byte is cleared, so comparisons see colour only.
    for (auto& pixel : pixels) pixel &= 0x00FFFFFFu;
    return pixels;
}

int TestWindow::pictureSide() {
    const RECT picture = childRect(window_->picture().handle());
    return picture.right - picture.left;
}

void setClipboardText(const std::u16string& text) {
    if (!OpenClipboard(nullptr)) throw std::runtime_error("test: cannot open the clipboard");
    EmptyClipboard();
    // Movable memory, as the clipboard takes, with one extra char16_t for the terminator. After
    // SetClipboardData the system owns the block.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* data = static_cast<char16_t*>(GlobalLock(memory));
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    data[text.size()] = u'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

void emptyClipboard() {
    if (!OpenClipboard(nullptr)) throw std::runtime_error("test: cannot open the clipboard");
    EmptyClipboard();
    CloseClipboard();
}

ClipboardPicture dibPicture(HGLOBAL memory) {
    ClipboardPicture picture;
    const auto* header = memory ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(memory)) : nullptr;
    if (!header) return picture;
    picture.width = header->biWidth;
    picture.height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    picture.bitCount = header->biBitCount;
    // Only uncompressed 32-bit blocks give pixels. Other depths return their sizes and bit count
    // with an empty pixel list.
    if (header->biBitCount == 32 && header->biCompression == BI_RGB) {
        // The pixels are taken right after the biSize-byte header, with no colour table or masks
        // between. At 32 bits each row is width × 4 bytes with no padding.
        const auto* rows = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const char*>(header) + header->biSize);
        picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
        for (int y = 0; y < picture.height; ++y) {
            // Bottom-up unless the height is negative.
            const int source = header->biHeight > 0 ? picture.height - 1 - y : y;
            for (int x = 0; x < picture.width; ++x)
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                    rows[static_cast<std::size_t>(source) * picture.width + x] & 0x00FFFFFFu;
        }
    }
    GlobalUnlock(memory);
    return picture;
}

std::string globalBlockBytes(HGLOBAL memory) {
    std::string bytes;
    if (const void* data = memory ? GlobalLock(memory) : nullptr) {
        // The length is whatever GlobalSize reports for the block.
        bytes.assign(static_cast<const char*>(data), GlobalSize(memory));
        GlobalUnlock(memory);
    }
    return bytes;
}

std::vector<std::uint32_t> metafilePixels(HENHMETAFILE metafile, int side, int& frameSide) {
    // A null metafile gives frameSide -1 and an all-white picture.
    frameSide = -1;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0x00FFFFFFu);
    if (!metafile) return pixels;
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(metafile, sizeof(header), &header);
    // The frame is in 0.01 mm; the reference device gives pixels per mm.
    frameSide = MulDiv(header.rclFrame.right - header.rclFrame.left, header.szlDevice.cx,
                       header.szlMillimeters.cx * 100);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, side, side};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The metafile is stretched into the side × side square, whatever its frame's size.
        PlayEnhMetaFile(dc, metafile, &all);
        GdiFlush();
        const auto* played = static_cast<const std::uint32_t*>(bits);
        // The DIB is top-down, so its pixels are already in the same row order as the list.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = played[i] & 0x00FFFFFFu;
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return pixels;
}

ClipboardPicture clipboardPicture() {
    if (!OpenClipboard(nullptr)) throw std::runtime_error("test: cannot open the clipboard");
    // GetClipboardData gives null when there is no CF_DIB, and dibPicture then returns an empty
    // picture. The block is read before the clipboard is closed.
    ClipboardPicture picture = dibPicture(GetClipboardData(CF_DIB));
    CloseClipboard();
    return picture;
}

std::string clipboardBytes(const wchar_t* formatName) {
    if (!OpenClipboard(nullptr)) throw std::runtime_error("test: cannot open the clipboard");
    std::string bytes = globalBlockBytes(GetClipboardData(RegisterClipboardFormatW(formatName)));
    CloseClipboard();
    return bytes;
}

std::vector<std::uint32_t> clipboardMetafilePixels(int side, int& frameSide) {
    if (!OpenClipboard(nullptr)) throw std::runtime_error("test: cannot open the clipboard");
    std::vector<std::uint32_t> pixels =
        metafilePixels(static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)), side, frameSide);
    CloseClipboard();
    return pixels;
}

void dumpPngForDecoder(const std::string& name, const std::string& png, const std::u16string& text) {
    // Nothing is written without a dump folder. The .txt beside each picture holds the text in
    // UTF-8, for comparison with what a decoder reads.
    if (options().dumpFolder.empty()) return;
    const std::string base = options().dumpFolder + "\\" + name;
    if (FILE* out = std::fopen((base + ".png").c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), out);
        std::fclose(out);
    }
    if (FILE* out = std::fopen((base + ".txt").c_str(), "wb")) {
        const std::string utf8 = toUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), out);
        std::fclose(out);
    }
}

std::vector<std::uint32_t> expectedPicture(const std::u16string& text, int side) {
    // Any pixel that paintSymbol leaves unpainted keeps this fill value, minus the top byte
    // cleared below.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0x12345678u);
    const PixelView view{pixels.data(), side, side, side};
    // Encodes and paints with the library directly, apart from the window, to give the pixels the
    // window should show.
    paintSymbol(encodeSymbol(toUtf8(text)), view);
    for (auto& pixel : pixels) pixel &= 0x00FFFFFFu;
    return pixels;
}

bool allWhite(const std::vector<std::uint32_t>& pixels) {
    for (const auto pixel : pixels)
        if ((pixel & 0x00FFFFFFu) != 0x00FFFFFFu) return false;
    return true;
}

void dumpForDecoder(const std::string& name, const std::vector<std::uint32_t>& pixels, int side,
                    const std::u16string& text) {
    if (options().dumpFolder.empty() || side <= 0) return;
    // A quiet zone of white around the symbol, as the panel gives it on screen.
    const int margin = 4 * side / 21 + 8;
    const int full = side + 2 * margin;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = full;
    // A negative height makes the file top-down, so the canvas rows are written in their own
    // order.
    header.biHeight = -full;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(full) * full * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(full) * full, 0x00FFFFFFu);
    // Each of the picture's rows is copied to its place inside the white border.
    for (int y = 0; y < side; ++y)
        std::memcpy(&canvas[static_cast<std::size_t>(y + margin) * full + margin],
                    &pixels[static_cast<std::size_t>(y) * side], side * 4);

    const std::string base = options().dumpFolder + "\\" + name;
    if (FILE* out = std::fopen((base + ".bmp").c_str(), "wb")) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&header, sizeof(header), 1, out);
        std::fwrite(canvas.data(), 4, canvas.size(), out);
        std::fclose(out);
    }
    if (FILE* out = std::fopen((base + ".txt").c_str(), "wb")) {
        const std::string utf8 = toUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), out);
        std::fclose(out);
    }
}

// SPI_GETWORKAREA gives the desktop area not covered by the taskbar, in screen coordinates.
RECT workArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace vellumark::wintest
