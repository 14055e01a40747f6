// The main window of the Linux program: the controls of the form built with
// Qt Widgets, the Platform the form runs on, and the road from each Qt event
// to the form's handler. It decides nothing itself.
#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ExceptionGuard.hpp"
#include "PicturePanel.hpp"
#include "Platform.hpp"
#include "QtMessageBox.hpp"
#include "ScreenPixelRatio.hpp"
#include "StartupClipboard.hpp"
#include "StateAnnouncer.hpp"
#include "Unit1.hpp"
#include "quirks/DesktopQuirks.hpp"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;

namespace vellumark {

class MemoEdit;
class PictureView;

class QtFormWindow : public QWidget, public Platform {
public:
    // How a message box is shown; tests pass one that records the box
    // instead of waiting for a user.
    using MessageBoxFunction = std::function<void(QWidget* owner, const MessageBoxContent& box)>;

    // Builds the controls and the form, which records the user's language.
    // Runs no handler and shows nothing. lateClipboardWait bounds how long
    // after the first focus a clipboard that had no text at start may still
    // bring one (see LateClipboardText).
    explicit QtFormWindow(
        MessageBoxFunction showMessageBox = showQtMessageBox,
        std::chrono::milliseconds lateClipboardWait = LateClipboardText::kWaitAfterFocus);

    // Runs the form's OnDestroy.
    ~QtFormWindow() override;

    // Runs the form's OnCreate. An exception that leaves it (a clipboard that
    // cannot be read) is shown in the standard exception box; the window can
    // be shown all the same. Where the clipboard is withheld until the
    // window's focus, its text may still be taken once it comes
    // (StartupClipboard).
    void runFormCreate();

    // Shows the window for the first time, and keeps it placed for its frame.
    void showFramed();

    // Whether a clipboard text that becomes readable now would still be taken.
    bool waitsForClipboardText() const { return startupClipboard_->waiting(); }

    // Whether the window would still be placed again when the window manager
    // reports (another) frame.
    bool waitsForFrame() const { return quirks_->waitsForFrame(); }

    TFormVellumark& form() { return *form_; }

    // The controls, by their names in the form.
    PicturePanel* panel1() const { return panel1_; }
    PictureView* imageQR() const { return imageQR_; }
    QWidget* panel2() const { return panel2_; }
    MemoEdit* memo1() const { return memo1_; }
    QStatusBar* statusBar1() const { return statusBar1_; }
    QMenu* popupMenu1() const { return popupMenu1_; }
    QAction* puCopy() const { return puCopy_; }

    // Platform; every size and position is in physical screen pixels.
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

protected:
    // A change of the window's screen or of its device pixel ratio lays the
    // picture out again, as a resize does: the panels keep their size in
    // device-independent pixels, but not in physical ones.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;


private:
    void buildControls();
    void connectEvents();
    // The status bar takes the desktop's colours, not the white of the panel
    // it sits in.
    void applySystemColoursToStatusBar();
    // Key preview: the form sees each key first, the control handles it after.
    void previewKey(QKeyEvent* event);
    // Makes Copy the context menu's active item once the menu has the focus,
    // or after kFocusWindowWait where it gets none.
    void readyCopyOnceMenuFocused();
    // Places Panel2 at the bottom with its height and gives Panel1 the rest,
    // as the form's alignment does.
    void layoutPanels();
    // Sets the minimum size of the form, which counts the frame, as far as
    // the window system has told the frame.
    void applyMinimumSize();
    void centreInWorkArea();
    // Places the window at its first show: the outer bounds set before then,
    // centred in the work area, as far as the frame is known.
    void placeAtStart();
    // Lays the picture out again where the ratio is not the one it was last
    // laid out at.
    void layOutForNewRatio();
    // Sets the client area so that the window with its frame as known now
    // covers bounds (physical pixels).
    void applyOuterBounds(Bounds bounds);
    // The window frame around the client area, in device-independent pixels;
    // empty while the window system has not told it.
    QMargins frame() const { return DesktopQuirks::frameOf(*this); }
    qreal pixelRatio() const { return screenPixelRatio(*this); }

    template <class Action>
    void route(Action&& action) {
        runGuarded(*this, std::forward<Action>(action));
    }

    MessageBoxFunction showMessageBox_;
    PicturePanel* panel1_ = nullptr;
    PictureView* imageQR_ = nullptr;
    QWidget* panel2_ = nullptr;
    MemoEdit* memo1_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    QLabel* statusText_ = nullptr;  // the status bar's one simple text
    QMenu* popupMenu1_ = nullptr;
    QAction* puCopy_ = nullptr;
    int panel2Height_;  // device-independent pixels
    bool shownBefore_ = false;
    std::optional<Bounds> outerBoundsBeforeShow_;
    Bounds lastOuterBounds_{};  // the outer bounds the form set last
    std::unique_ptr<DesktopQuirks> quirks_;
    StateAnnouncer* stateAnnouncer_ = nullptr;
    std::optional<TFormVellumark> form_;
    // Declared after the form it hands the start-up text to: it goes first.
    std::optional<StartupClipboard> startupClipboard_;
    // The ratio (pixelRatio) at the last layout of the picture.
    qreal laidOutRatio_ = 0;
};

}  // namespace vellumark
