// Dragging the picture out: the data object offers what Copy puts on the
// clipboard, and a press moved beyond the drag distance starts a drag
// instead of a click.
#include <ole2.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Check.hpp"
#include "Clipboard.hpp"
#include "Harness.hpp"
#include "PictureDataObject.hpp"
#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PngEncoder.hpp"

namespace vellumark::wintest {
namespace {

// What a receiver reads from a data object, format by format.
struct ReceivedPicture {
    ClipboardPicture dib;
    std::string png;
    std::vector<std::uint32_t> metafile;
    int metafileFrameSide = -1;
};

FORMATETC formatOf(CLIPFORMAT format, DWORD tymed) {
    return {format, nullptr, DVASPECT_CONTENT, -1, tymed};
}

CLIPFORMAT pngFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"PNG")); }

// Reads the three formats with GetData, as a drop target does, and releases
// each medium as the receiver must.
ReceivedPicture receive(IDataObject* data, int side) {
    ReceivedPicture received;
    FORMATETC format = formatOf(CF_DIB, TYMED_HGLOBAL);
    STGMEDIUM medium{};
    if (CHECK(data->GetData(&format, &medium) == S_OK) && CHECK_EQ(medium.tymed, TYMED_HGLOBAL)) {
        received.dib = dibPicture(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    format = formatOf(pngFormat(), TYMED_HGLOBAL);
    if (CHECK(data->GetData(&format, &medium) == S_OK) && CHECK_EQ(medium.tymed, TYMED_HGLOBAL)) {
        received.png = globalBlockBytes(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    format = formatOf(CF_ENHMETAFILE, TYMED_ENHMF);
    if (CHECK(data->GetData(&format, &medium) == S_OK) && CHECK_EQ(medium.tymed, TYMED_ENHMF)) {
        received.metafile = metafilePixels(medium.hEnhMetaFile, side, received.metafileFrameSide);
        ReleaseStgMedium(&medium);
    }
    return received;
}

// Each format must be the picture on screen, and decode to text outside.
void checkReceived(const ReceivedPicture& received, TestWindow& test, const std::u16string& text,
                   const std::string& dumpName) {
    const int side = test.pictureSide();
    const std::vector<std::uint32_t> shown = test.picturePixels();
    CHECK_EQ(received.dib.width, side);
    CHECK_EQ(received.dib.height, side);
    CHECK_EQ(received.dib.bitCount, 32);
    CHECK(received.dib.pixels == shown);
    CHECK(received.png == encodePng({const_cast<std::uint32_t*>(shown.data()), side, side, side}));
    CHECK(received.metafileFrameSide >= side - 1 && received.metafileFrameSide <= side + 1);
    CHECK(!allWhite(received.metafile));
    dumpForDecoder(dumpName + "-dib", received.dib.pixels, side, text);
    dumpPngForDecoder(dumpName + "-png", received.png, text);
    dumpForDecoder(dumpName + "-metafile", received.metafile, side, text);
}

ModuleGrid modulesOf(TestWindow& test) {
    const qrcodegen::QrCode* symbol = test.window().form().symbol();
    return symbol ? ModuleGrid(*symbol) : ModuleGrid();
}

WIN_TEST(TheDraggedDataOffersTheFormatsOfCopy) {
    const std::u16string text = u"drag me";
    emptyClipboard();  // else the window starts with the clipboard's text
    TestWindow test;
    test.paste(text);
    IDataObject* data =
        win32::createPictureDataObject(test.window().picture().pixels(), modulesOf(test));

    setContext("enumerated");
    IEnumFORMATETC* formats = nullptr;
    if (CHECK(data->EnumFormatEtc(DATADIR_GET, &formats) == S_OK) && CHECK(formats)) {
        FORMATETC listed[8];
        ULONG count = 0;
        formats->Next(8, listed, &count);
        if (CHECK_EQ(count, 3u)) {
            CHECK_EQ(listed[0].cfFormat, CF_DIB);
            CHECK_EQ(listed[0].tymed, TYMED_HGLOBAL);
            CHECK_EQ(listed[1].cfFormat, pngFormat());
            CHECK_EQ(listed[1].tymed, TYMED_HGLOBAL);
            CHECK_EQ(listed[2].cfFormat, CF_ENHMETAFILE);
            CHECK_EQ(listed[2].tymed, TYMED_ENHMF);
        }
        formats->Release();
    }
    CHECK(data->EnumFormatEtc(DATADIR_SET, &formats) != S_OK);

    const struct {
        const char* name;
        FORMATETC format;
        HRESULT answer;
    } queries[] = {
        {"DIB", formatOf(CF_DIB, TYMED_HGLOBAL), S_OK},
        {"PNG", formatOf(pngFormat(), TYMED_HGLOBAL), S_OK},
        {"metafile", formatOf(CF_ENHMETAFILE, TYMED_ENHMF), S_OK},
        {"any medium the DIB has", formatOf(CF_DIB, TYMED_HGLOBAL | TYMED_ISTREAM), S_OK},
        {"DIB as a stream", formatOf(CF_DIB, TYMED_ISTREAM), DV_E_TYMED},
        {"metafile as a global block", formatOf(CF_ENHMETAFILE, TYMED_HGLOBAL), DV_E_TYMED},
        {"text", formatOf(CF_UNICODETEXT, TYMED_HGLOBAL), DV_E_FORMATETC},
    };
    for (const auto& query : queries) {
        setContext(std::string("QueryGetData: ") + query.name);
        FORMATETC format = query.format;
        CHECK_EQ(data->QueryGetData(&format), query.answer);
        if (query.answer != S_OK) {
            STGMEDIUM medium{};
            CHECK(data->GetData(&format, &medium) != S_OK);
        }
    }

    setContext("GetData");
    checkReceived(receive(data, test.pictureSide()), test, text, "drag-data");
    // Each GetData hands out a copy of its own: a second read gives the same.
    checkReceived(receive(data, test.pictureSide()), test, text, "drag-data-again");
    CHECK_EQ(data->Release(), 0u);
}

// The formats' numbers in order, as one line for a failure message.
std::string formatList(const std::vector<UINT>& formats) {
    std::string line;
    for (UINT format : formats) line += (line.empty() ? "" : " ") + std::to_string(format);
    return line;
}

std::vector<UINT> draggedFormats(IDataObject* data) {
    std::vector<UINT> listed;
    IEnumFORMATETC* formats = nullptr;
    if (!CHECK(data->EnumFormatEtc(DATADIR_GET, &formats) == S_OK) || !CHECK(formats)) return listed;
    FORMATETC format;
    while (formats->Next(1, &format, nullptr) == S_OK) listed.push_back(format.cfFormat);
    formats->Release();
    return listed;
}

// The clipboard's formats in the order they were put there, without those
// the system makes from them by itself (CF_BITMAP and CF_DIBV5 from a DIB,
// CF_METAFILEPICT from an enhanced metafile) unless offered also.
std::vector<UINT> copiedFormats(const std::vector<UINT>& offered) {
    std::vector<UINT> listed;
    if (!CHECK(OpenClipboard(nullptr))) return listed;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        const bool made = format == CF_BITMAP || format == CF_DIBV5 || format == CF_METAFILEPICT;
        const bool isOffered =
            std::find(offered.begin(), offered.end(), format) != offered.end();
        if (!made || isOffered) listed.push_back(format);
    }
    CloseClipboard();
    return listed;
}

// Both take the one list of formats; this holds them to it, whatever it holds.
WIN_TEST(CopyAndDragCarryTheSameFormatsInTheSameOrder) {
    emptyClipboard();
    TestWindow test;
    test.paste(u"same formats");
    const ModuleGrid modules = modulesOf(test);
    IDataObject* data = win32::createPictureDataObject(test.window().picture().pixels(), modules);
    const std::vector<UINT> dragged = draggedFormats(data);
    data->Release();
    CHECK_EQ(dragged.size(), 3u);
    win32::putClipboardPicture(test.window().handle(), test.window().picture().pixels(), modules);
    CHECK_EQ(formatList(copiedFormats(dragged)), formatList(dragged));
}

WIN_TEST(APressMovedBeyondTheDragDistanceStartsADragInsteadOfAClick) {
    const int dragX = GetSystemMetrics(SM_CXDRAG);
    const int dragY = GetSystemMetrics(SM_CYDRAG);
    const struct {
        const char* name;
        int moveX, moveY;  // how far the mouse moves with the button down
        bool drag;
    } rows[] = {
        {"a plain click", 0, 0, false},
        {"a move to the drag distance", dragX, -dragY, false},
        {"a move beyond it across", dragX + 1, 0, true},
        {"a move beyond it up", 0, -dragY - 1, true},
    };
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(u"dragged");
        // The window's own detection, without OLE's drag loop behind it.
        int dragsStarted = 0;
        test.window().picture().onDragStart = [&] { ++dragsStarted; };
        // Moved by hand first, so that a click shows by sizing it back.
        SetWindowPos(test.window().handle(), nullptr, 10, 20, 700, 650, SWP_NOZORDER);
        pumpMessages();
        const RECT moved = test.windowRect();
        const HWND picture = test.window().picture().handle();
        SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        SendMessageW(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20 + row.moveX, 20 + row.moveY));
        SendMessageW(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20 + row.moveX, 20 + row.moveY));
        SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(20 + row.moveX, 20 + row.moveY));
        pumpMessages();
        const RECT after = test.windowRect();
        const bool scaled = after.left != moved.left || after.right != moved.right;
        CHECK_EQ(scaled, !row.drag);
        CHECK_EQ(dragsStarted, row.drag ? 1 : 0);
    }
}

}  // namespace
}  // namespace vellumark::wintest
