// A Platform with no window that keeps only the current state and a few
// counters, so that it holds the same memory after a million edits as after
// one, and costs next to nothing: for the soak, the fuzzer and the
// benchmarks, where the recording platform's logs would grow and cost.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Platform.hpp"

namespace vellumark::testing {

class HeadlessPlatform : public Platform {
public:
    // State that the caller sets up.
    std::int32_t languageId = 0x409;
    std::u16string memo;
    std::u16string clipboard;
    bool clipboardFails = false;
    Bounds work{0, 0, 1920, 1040};
    Size topPanel{496, 243};  // fixed: window bounds do not move it

    // The current state and counts of what the form did.
    std::u16string status;
    Bounds picturePlace;
    Bounds window{0, 0, 496, 473};
    int bottomPanel = 230;
    int statusBarPixels = 19;
    std::size_t messageBoxCount = 0;
    std::u16string lastMessageBox;  // its text
    std::size_t paintCount = 0;
    bool closed = false;

    // The picture's pixels as last painted, width x height, rows top-down.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    PixelView pictureView() { return {pixels_.data(), pictureSize_.width, pictureSize_.height,
                                      pictureSize_.width}; }

    std::int32_t userDefaultLanguageId() override { return languageId; }
    std::u16string memoText() override { return memo; }
    void setMemoText(const std::u16string& text) override { memo = text; }
    void moveMemoCaretToEnd() override {}
    std::u16string statusText() override { return status; }
    void setStatusText(const std::u16string& text) override { status = text; }
    void nameControls(const std::u16string&, const std::u16string&) override {}
    void describePicture(const std::u16string&) override {}
    void announceState(const std::u16string&) override {}
    void announce(const std::u16string&) override {}
    void presentFocus() override {}
    int statusBarHeight() override { return statusBarPixels; }
    Size topPanelSize() override { return topPanel; }
    void setPictureBounds(Bounds bounds) override { picturePlace = bounds; }
    PixelView resizePicture(Size size) override {
        pictureSize_ = size;
        // A window's bitmap keeps its storage; so does this one, as long as
        // the picture does not grow.
        pixels_.resize(static_cast<std::size_t>(size.width) * size.height);
        return pictureView();
    }
    void pictureChanged() override { ++paintCount; }
    void setBottomPanelHeight(int height) override { bottomPanel = height; }
    Bounds workArea() override { return work; }
    void setWindowBounds(Bounds bounds) override { window = bounds; }
    void close() override { closed = true; }
    void showMessageBox(const MessageBoxContent& box) override {
        ++messageBoxCount;
        lastMessageBox = box.text;
    }
    std::u16string clipboardText() override {
        if (clipboardFails) throw PlatformError("Cannot open clipboard: Access is denied");
        return clipboard;
    }
    void copyPictureToClipboard(const ModuleGrid&) override {}
    void dragPicture(const ModuleGrid&) override {}

private:
    Size pictureSize_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vellumark::testing
