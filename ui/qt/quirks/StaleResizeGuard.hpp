// StaleResizeGuard: the program's size kept against a stale configure.
// What: on Wayland the compositor sends a configure with the window's size
//   as it knew it; one sent before it saw the program's new size (the
//   configure that comes with the first focus, together with the
//   clipboard's offer) resized the window back when Qt applied it. This
//   sets the program's bounds again once, after that configure, when the
//   next resize to another size than the one set gives back exactly the
//   size the window had before. Any other resize (the compositor's or the
//   user's own size, a tile) stands.
// Measured: mutter 43 with Qt 6.4 (Debian 12) and mutter 48 with Qt 6.8
//   (Debian 13): without it the start-up text's window kept the stale
//   configure's size, 518 x 506 and 514 x 513 outer where the form set
//   512 x 512. No other desktop of the end-to-end tests sent it, with the
//   guard on everywhere for the count: after the program's resize of the
//   shown window, weston 10 and 14 and KWin 5.27 and 6.3 sent no other
//   size, the XWayland of sway 1.7 and 1.10 the tile's, and Xvfb (bare, or
//   under openbox; Qt 6.4) none. On mutter 43 and 48 the old size came back
//   after each of the start's two resizes.
// Detection: Qt's wayland platform in a GNOME session (XDG_CURRENT_DESKTOP
//   names GNOME), as mutter's sessions have it.
// Test: qt_wayland_desktop_start.mutter (the program's buffer sizes, no size
//   twice), qt_window_tests (StaleResizeGuard.*).
#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

namespace vellumark {

class StaleResizeGuard : public QObject {
public:
    // Qt's wayland platform in a GNOME session.
    static bool applies();

    // setAgain sets the program's last bounds again.
    StaleResizeGuard(QWidget* window, std::function<void()> setAgain);

    // The program resized the shown window from sizeBefore: the next resize
    // to another size than the one set is looked at.
    void resizedFrom(QSize sizeBefore);

    // The program resizes the window again: what came before is no longer
    // looked at.
    void stop() { watching_ = false; }

    // Whether the next resize of the window system is still looked at.
    bool watching() const { return watching_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> setAgain_;
    QSize sizeBefore_;
    QSize sizeSet_;
    bool watching_ = false;
};

}  // namespace vellumark
