// Driving the real main window in this process: creating it as the program
// does, typing into its EDIT, reading its status bar, its picture's DIB and
// the clipboard, and recording message boxes instead of showing them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MainWindow.hpp"

namespace vellumark::wintest {

// What the run was started with.
struct Options {
    bool russian = false;     // --language=ru: the user's language is Russian
    std::string dumpFolder;   // --dump=DIR: pictures for the decoder outside
};
Options& options();

// The texts the window must show in the run's language, written out here.
struct ExpectedTexts {
    std::u16string prompt;
    std::u16string countLabel;
    std::u16string widthLabel;
    std::u16string helpFirstLine;
    std::u16string errorFirstLine;
};
const ExpectedTexts& expectedTexts();

// "<count label><n><width label>", the status while a text fails or before
// the width is known.
std::u16string statusPrefix(std::size_t characters);

// n in decimal digits.
std::u16string digits(long long n);

struct RecordedBox {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT flags;
};

// Handles every message waiting for this thread; a WM_QUIT that a closed
// window posted is dropped.
void pumpMessages();

// The main window, created and shown as wWinMain does, with its message
// boxes recorded instead of shown.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();

    win32::MainWindow& window() { return *window_; }
    const std::vector<RecordedBox>& boxes() const { return *boxes_; }

    // Replaces the selection of the memo, as a paste does (EM_REPLACESEL).
    void paste(const std::u16string& text);
    // Types one character into the memo (WM_CHAR).
    void typeCharacter(wchar_t character);
    // Selects everything in the memo and deletes it.
    void clearMemo();
    // Sends a key press to the memo, as the keyboard would with it focused.
    void pressKey(WPARAM key);

    std::u16string memoText();
    std::u16string statusText();  // read back from the status bar control
    RECT windowRect();
    RECT childRect(HWND child);   // in its parent's client coordinates
    SIZE clientSize(HWND window);
    int statusBarHeight();
    int bottomPanelHeight();
    // The picture's pixels, read from its DIB section (0x00RRGGBB).
    std::vector<std::uint32_t> picturePixels();
    int pictureSide();

private:
    std::shared_ptr<std::vector<RecordedBox>> boxes_;
    std::unique_ptr<win32::MainWindow> window_;
};

// The clipboard's contents for the next window: text, or nothing, or a picture.
void setClipboardText(const std::u16string& text);
void emptyClipboard();

// The clipboard's CF_DIB as a top-down 0x00RRGGBB picture; side is -1 when
// there is none.
struct ClipboardPicture {
    int width = -1;
    int height = -1;
    int bitCount = 0;
    std::vector<std::uint32_t> pixels;
};
ClipboardPicture clipboardPicture();
// The same read of a CF_DIB block handed over some other way.
ClipboardPicture dibPicture(HGLOBAL memory);

// The clipboard's data in a registered format such as "PNG"; empty when none.
std::string clipboardBytes(const wchar_t* formatName);
// All the bytes of a global block; empty for none.
std::string globalBlockBytes(HGLOBAL memory);

// The clipboard's CF_ENHMETAFILE played into a white side x side bitmap
// (0x00RRGGBB, top-down); frameSide is the metafile's own frame in screen
// pixels, -1 when there is no metafile.
std::vector<std::uint32_t> clipboardMetafilePixels(int side, int& frameSide);
// The same for any metafile, or none (null).
std::vector<std::uint32_t> metafilePixels(HENHMETAFILE metafile, int side, int& frameSide);

// Writes bytes as NAME.png, with the text it should decode to beside it, for
// zbarimg to check outside (--dump only).
void dumpPngForDecoder(const std::string& name, const std::string& png, const std::u16string& text);

// The pixels that one filled rectangle per module gives for text in a square
// picture of side pixels, computed by the core's painter (0x00RRGGBB).
std::vector<std::uint32_t> expectedPicture(const std::u16string& text, int side);
bool allWhite(const std::vector<std::uint32_t>& pixels);

// Writes the picture with a white margin as a BMP, and the text it should
// decode to as UTF-8 beside it, for zbarimg to check outside (--dump only).
void dumpForDecoder(const std::string& name, const std::vector<std::uint32_t>& pixels, int side,
                    const std::u16string& text);

// The work area of the primary monitor.
RECT workArea();

// Holds a modifier key (a virtual-key code; 0 for none) down in this
// thread's keyboard state for one scope.
class HeldModifier {
public:
    explicit HeldModifier(int key) : key_(key) { set(0x80); }
    ~HeldModifier() { set(0); }
    HeldModifier(const HeldModifier&) = delete;
    HeldModifier& operator=(const HeldModifier&) = delete;

private:
    void set(BYTE state) {
        if (key_ == 0) return;
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key_] = state;
        SetKeyboardState(keys);
    }
    int key_;
};

}  // namespace vellumark::wintest
