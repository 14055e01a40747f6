// The main window's workarounds for particular Qt versions, Wayland
// compositors and X11 window managers that place, frame and size it, hooked
// in at named points of the window's life, so that the window itself reads
// as if every desktop did what it should; the clipboard's are called by
// StartupClipboard and QtClipboard. Each workaround has a file of its own in
// this folder, whose first comment says what it works around, where that
// was measured, how it is detected and which test shows that it is needed;
// each runs only where its applies() says. docs/linux-desktops.md has them
// in one table.
#pragma once

#include <QMargins>
#include <QSize>
#include <functional>

#include "ClientSideDecoration.hpp"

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
    };

    DesktopQuirks(QWidget& window, WindowActions actions);

    // Showing.
    // Around the window's show() (ClientSideDecoration).
    void beforeShow();
    void afterShow();
    // In the window's first show event: places the window for the frame
    // known now, and where StartupPlacement applies, again as the frame
    // becomes known.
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

    // The start-up text.
    // Before the first show, where the start-up text is still to come with
    // the window's focus: the window shows nothing until it has come
    // (HiddenUntilStartText).
    void startTextToCome();
    // Runs take, which hands the start-up text to the form and tells whether
    // the memo holds a text afterwards, and returns what it returned; the
    // window is revealed before, so that the text's auto-scale counts its
    // frame, and shown anew at its size after a take that brought no text.
    bool takeStartText(const std::function<bool()>& take);

private:
    QWidget& window_;
    std::function<void()> placeAtStart_;
    ClientSideDecoration decoration_;
    // Children of the window, made only where they apply.
    StartupPlacement* startupPlacement_ = nullptr;
    StaleResizeGuard* staleResizeGuard_ = nullptr;
    HiddenUntilStartText* hiddenUntilStartText_ = nullptr;
};

}  // namespace vellumark
