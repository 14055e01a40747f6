#include "Clipboard.hpp"

#include "PictureFormats.hpp"
#include "Platform.hpp"
#include "SystemMessage.hpp"

namespace vellumark::win32 {
namespace {

// Holds the clipboard open for one scope.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) {
        // Another program may hold the clipboard for a moment (a clipboard
        // manager reading a new entry, say): a few short retries ride that out.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (OpenClipboard(owner)) return;
            const DWORD error = GetLastError();
            if (attempt == 4)
                throw PlatformError("Cannot open clipboard: " + systemMessage(error));
            Sleep(10);
        }
    }
    ~OpenClipboardScope() { CloseClipboard(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

// Locks a global memory handle for one scope.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~GlobalLockScope() {
        if (data_) GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    void* data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

}  // namespace

std::u16string readClipboardText(HWND owner) {
    OpenClipboardScope clipboard(owner);
    const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory) return {};
    const GlobalLockScope lock(memory);
    const auto* text = static_cast<const char16_t*>(lock.data());
    if (!text) return {};
    // All of the block and never beyond it: the text, its NUL and whatever
    // the block holds behind them, or a text without its NUL. Where the text
    // ends is the form's to say.
    return std::u16string(text, GlobalSize(memory) / sizeof(char16_t));
}

void putClipboardPicture(HWND owner, const PixelView& picture, const ModuleGrid& modules) {
    const PictureRenderings rendered(picture, modules);
    OpenClipboardScope clipboard(owner);
    EmptyClipboard();
    const std::vector<FORMATETC>& formats = rendered.formats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        STGMEDIUM medium = rendered.medium(i);
        const HANDLE data = medium.tymed == TYMED_ENHMF ? static_cast<HANDLE>(medium.hEnhMetaFile)
                                                        : static_cast<HANDLE>(medium.hGlobal);
        if (!SetClipboardData(formats[i].cfFormat, data)) {
            const DWORD error = GetLastError();
            ReleaseStgMedium(&medium);  // still ours: the clipboard did not take it
            throw PlatformError("Cannot copy the picture: " + systemMessage(error));
        }
    }
}

}  // namespace vellumark::win32
