// A Platform with no window and almost no cost: it keeps only the state a
// window would have, and a real 32-bit picture buffer that is reused while its
// size stays, as a front end's bitmap is. For timing the form's handlers.
#pragma once

#include <memory>
#include <string>

#include "Platform.hpp"

namespace vellumark::bench {

class HeadlessPlatform : public Platform {
public:
    // A panel of this size gives a picture of trunc(min(width, height) x 0.95)
    // pixels: 1,095 x 1,095 gives 1,040.
    explicit HeadlessPlatform(Size panel) : panel_(panel) {}

    std::u16string memo;
    std::u16string status;
    std::u16string clipboard;

    std::int32_t userDefaultLanguageId() override { return 0x409; }
    std::u16string memoText() override { return memo; }
    void setMemoText(const std::u16string& text) override { memo = text; }
    void moveMemoCaretToEnd() override {}
    std::u16string statusText() override { return status; }
    void setStatusText(const std::u16string& text) override { status = text; }
    int statusBarHeight() override { return 19; }
    // The panel keeps its size whatever the window does, so that every
    // change paints a picture of the same side.
    Size topPanelSize() override { return panel_; }
    void setPictureBounds(Bounds) override {}
    PixelView resizePicture(Size size) override {
        const std::size_t needed = static_cast<std::size_t>(size.width) * size.height;
        if (needed > capacity_) {
            pixels_.reset(new std::uint32_t[needed]);  // left unset, as a new bitmap's
            capacity_ = needed;
        }
        picture_ = {pixels_.get(), size.width, size.height, size.width};
        return picture_;
    }
    void pictureChanged() override {}
    void setBottomPanelHeight(int) override {}
    Bounds workArea() override { return {0, 0, 1920, 1040}; }
    void setWindowBounds(Bounds) override {}
    void close() override {}
    void showMessageBox(const std::u16string&, const std::u16string&, MessageIcon) override {
        ++messageBoxes;
    }
    std::u16string clipboardText() override { return clipboard; }
    void copyPictureToClipboard() override {}

    // The picture as last sized.
    const PixelView& picture() const { return picture_; }

    // How many message boxes the form asked for (an encoding error each).
    int messageBoxes = 0;

private:
    Size panel_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    std::size_t capacity_ = 0;
    PixelView picture_;
};

}  // namespace vellumark::bench
