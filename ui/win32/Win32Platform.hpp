// The form's Platform over the main window's Win32 controls.
#pragma once

#include <windows.h>

#include "Platform.hpp"
#include "PlatformWindow.hpp"
#include "Win32MessageBox.hpp"

namespace vellumark::win32 {

class Win32Platform : public Platform {
public:
    Win32Platform(PlatformWindow& window, MessageBoxFunction messageBox);

    // True while setMemoText is replacing the memo's text: the change that the
    // control may report then is not the user's, and is not passed on.
    bool isSettingMemoText() const { return settingMemoText_; }

    std::int32_t userDefaultLanguageId() override;
    std::u16string memoText() override;
    void setMemoText(const std::u16string& text) override;
    void moveMemoCaretToEnd() override;
    std::u16string statusText() override;
    void setStatusText(const std::u16string& text) override;
    void nameControls(const std::u16string& memoName, const std::u16string& pictureName) override;
    void describePicture(const std::u16string& description) override;
    void announceState(const std::u16string& summary) override;
    void announce(const std::u16string& message) override;
    void presentFocus() override;
    int statusBarHeight() override;
    Size topPanelSize() override;
    void setPictureBounds(Bounds bounds) override;
    PixelView resizePicture(Size size) override;
    void pictureChanged() override;
    void setBottomPanelHeight(int height) override;
    Bounds workArea() override;
    void setWindowBounds(Bounds bounds) override;
    void close() override;
    void showMessageBox(const MessageBoxContent& box) override;
    std::u16string clipboardText() override;
    void copyPictureToClipboard(const ModuleGrid& modules) override;
    void dragPicture(const ModuleGrid& modules) override;

private:
    PlatformWindow& window_;
    MessageBoxFunction messageBox_;
    bool settingMemoText_ = false;
    // The status bar's text as last set: common controls differ in how the
    // simple text can be read back, so it is kept here.
    std::u16string statusText_;
};

}  // namespace vellumark::win32
