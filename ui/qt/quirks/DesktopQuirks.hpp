// The main window's workarounds for particular Qt versions, Wayland
// compositors and X11 window managers, hooked in at named points of the
// window's life, so that the window itself reads as if every desktop did
// what it should. Each workaround has a file of its own in this folder,
// whose first comment says what it works around, where that was measured,
// how it is detected and which test shows that it is needed; each runs only
// where its applies() says. docs/linux-desktops.md has them in one table.
#pragma once

#include <QMargins>
#include <QSize>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "ClientSideDecoration.hpp"
#include "LateClipboardText.hpp"

class QWidget;

namespace vellumark {

class HiddenUntilStartText;
class StaleResizeGuard;
class StartupPlacement;

class DesktopQuirks {
public:
    // What the window does for its workarounds.
    struct WindowActions {
        // Places the window at its start for the frame known now.
        std::function<void()> placeAtStart;
        // Sets the form's last bounds again.
        std::function<void()> setBoundsAgain;
        // Takes the clipboard's text into the still empty memo; whether the
        // memo holds a text afterwards.
        std::function<bool()> takeClipboardText;
    };

    // lateClipboardWait: see LateClipboardText.
    DesktopQuirks(QWidget& window, WindowActions actions,
                  std::chrono::milliseconds lateClipboardWait);

    // The form's start.
    // The clipboard's text, read before the window's first show where Qt's
    // read would find none (DataControlClipboard); nullopt where Qt's read
    // is the one to use. Throws PlatformError as Qt's read would.
    std::optional<std::u16string> clipboardTextBeforeShow();
    // After the form's OnCreate, which left the memo empty or not: the
    // clipboard's text may still come (LateClipboardText), and the window
    // shows nothing until it has (HiddenUntilStartText).
    void afterFormCreate(bool memoEmpty);
    // The user edited the memo: no clipboard text is taken any more.
    void userEdited();
    // The clipboard could not be read when its text came late: it is not
    // read again.
    void lateClipboardTextFailed();
    bool waitsForClipboardText() const { return lateClipboardText_->armed(); }

    // Showing.
    // Around the window's show() (ClientSideDecoration).
    void beforeShow();
    void afterShow();
    // In the window's first show event (StartupPlacement).
    void atFirstShowEvent();
    // Right after the window's first show() returned (StartupPlacement).
    void afterFirstShow();
    bool waitsForFrame() const;
    // The frame around window's client area, as far as known
    // (StartupPlacement, DecorationShadow).
    static QMargins frameOf(const QWidget& window);

    // The form's bounds.
    // Whether the compositor, not the program, sizes the window
    // (CompositorSize).
    bool sizedByCompositor() const;
    // Before the program sets the window's bounds (StaleResizeGuard).
    void beforeProgramResize();
    // After the program resized the shown window from sizeBefore
    // (ShowAnewToGrow, StaleResizeGuard).
    void afterProgramResize(QSize sizeBefore);

private:
    QWidget& window_;
    ClientSideDecoration decoration_;
    HiddenUntilStartText* hiddenUntilStartText_;
    LateClipboardText* lateClipboardText_;
    StartupPlacement* startupPlacement_;
    StaleResizeGuard* staleResizeGuard_;
    // The start-up text was read before the first show (DataControlClipboard):
    // the clipboard was not withheld, and no late take is needed.
    bool clipboardReadBeforeShow_ = false;
};

}  // namespace vellumark
