// A Platform with no window at all: it keeps the state a window would have and
// records every effect, in order, for the form's tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Picture.hpp"
#include "Platform.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark::testing {

class RecordingPlatform : public Platform {
public:
    // State that the tests set up.
    std::int32_t languageId = 0x409;
    std::u16string memo;
    std::u16string status;
    std::u16string clipboard;
    bool clipboardFails = false;
    bool copyFails = false;  // the picture cannot be put on the clipboard
    int statusBarPixels = 19;
    Bounds work{0, 0, 1920, 1040};
    Bounds window{0, 0, 496, 473};  // the design size
    int bottomPanel = 230;
    // The upper panel follows the window: its client size minus the bottom
    // panel, as a window with no frame would give it.
    Size topPanel() const { return {window.width, window.height - bottomPanel}; }

    // Called when setWindowBounds changes the window's size, as a front end
    // would run the form's resize handler.
    std::function<void()> onResize;

    // What the form did.
    std::vector<std::string> log;  // one line per effect, in order
    std::vector<MessageBoxContent> messageBoxes;
    std::vector<std::u16string> statusHistory;
    std::u16string memoName;
    std::u16string pictureName;
    std::vector<std::u16string> descriptionHistory;
    std::vector<std::u16string> summaryHistory;
    Bounds picturePlace;
    Picture picture;
    std::vector<std::uint32_t> clipboardPicture;
    int clipboardPictureSide = -1;
    ModuleGrid clipboardModules;  // the modules handed over for the vector drawing
    ModuleGrid draggedModules;
    bool closed = false;

    std::int32_t userDefaultLanguageId() override { return languageId; }
    std::u16string memoText() override { return memo; }
    void setMemoText(const std::u16string& text) override {
        log.push_back("setMemoText");
        memo = text;
    }
    void moveMemoCaretToEnd() override { log.push_back("moveMemoCaretToEnd"); }
    std::u16string statusText() override { return status; }
    void setStatusText(const std::u16string& text) override {
        status = text;
        statusHistory.push_back(text);
    }
    void nameControls(const std::u16string& memoNameGiven,
                      const std::u16string& pictureNameGiven) override {
        memoName = memoNameGiven;
        pictureName = pictureNameGiven;
    }
    void describePicture(const std::u16string& description) override {
        descriptionHistory.push_back(description);
    }
    void announceState(const std::u16string& summary) override { summaryHistory.push_back(summary); }
    void announce(const std::u16string& message) override {
        log.push_back("announce " + toUtf8(message));
    }
    void presentFocus() override { log.push_back("presentFocus"); }
    int statusBarHeight() override { return statusBarPixels; }
    Size topPanelSize() override { return topPanel(); }
    void setPictureBounds(Bounds bounds) override {
        log.push_back("setPictureBounds");
        picturePlace = bounds;
    }
    PixelView resizePicture(Size size) override { return picture.resize(size.width, size.height); }
    void pictureChanged() override { log.push_back("pictureChanged"); }
    void setBottomPanelHeight(int height) override {
        log.push_back("setBottomPanelHeight " + std::to_string(height));
        bottomPanel = height;
    }
    Bounds workArea() override { return work; }
    void setWindowBounds(Bounds bounds) override {
        log.push_back("setWindowBounds " + std::to_string(bounds.left) + "," +
                      std::to_string(bounds.top) + " " + std::to_string(bounds.width) + "x" +
                      std::to_string(bounds.height));
        const bool resized = bounds.width != window.width || bounds.height != window.height;
        window = bounds;
        if (resized && onResize) onResize();
    }
    void close() override {
        log.push_back("close");
        closed = true;
    }
    void showMessageBox(const MessageBoxContent& box) override {
        log.push_back("showMessageBox");
        messageBoxes.push_back(box);
    }
    std::u16string clipboardText() override {
        if (clipboardFails) throw PlatformError("Cannot open clipboard: Access is denied");
        return clipboard;
    }
    void dragPicture(const ModuleGrid& modules) override {
        log.push_back("dragPicture");
        draggedModules = modules;
    }
    void copyPictureToClipboard(const ModuleGrid& modules) override {
        log.push_back("copyPictureToClipboard");
        if (copyFails) throw PlatformError("Cannot open clipboard: Access is denied");
        clipboardModules = modules;
        clipboardPicture = picture.pixels();
        clipboardPictureSide = picturePlace.width;
    }

    // The effects logged so far that start with prefix.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : log) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

}  // namespace vellumark::testing
