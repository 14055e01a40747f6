// LateClipboardText: the clipboard's text taken once it becomes readable.
// What: a Wayland compositor offers the clipboard to a program only when one
//   of its windows is about to get the keyboard focus, and XWayland hands it
//   to X programs only while one of their windows has the focus; so at
//   start-up, before the window is shown, the clipboard reads empty there.
//   This takes the text once it becomes readable, as long as the user has
//   not touched the memo.
// Measured: weston 10, mutter 43 and sway 1.7's XWayland (Xwayland 22.1)
//   with Qt 6.4 (Debian 12); mutter 48 with Qt 6.8 (Debian 13). A bare X
//   server (Xvfb, with or without a window manager) gives the clipboard at
//   start: there an empty read means an empty clipboard, and a text copied
//   later is the user's to paste (taken late, a text copied 5 s after the
//   start landed in the memo at the first click, and the user's Ctrl+V then
//   doubled it).
// Detection: applies() is false only on Qt's xcb platform on an X server
//   that is not XWayland, as the server tells itself (its XWAYLAND
//   extension, Xwayland 24.1 on Debian 13; outputs named XWAYLAND0...,
//   Xwayland 22.1 on Debian 12); true on Wayland, XWayland and the tests'
//   offscreen platform. StartupClipboard arms it only when the memo is
//   still empty after the start and the text was not read before the show
//   (DataControlClipboard: sway, KWin).
// Test: qt_wayland_end_to_end.weston, qt_wayland_end_to_end.sway (its
//   XWayland part), qt_wayland_desktop_start.mutter; off on a bare X
//   server: qt_late_copy_end_to_end; qt_window_tests (LateClipboardText.*).
#pragma once

#include <QClipboard>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

namespace vellumark {

class LateClipboardText : public QObject {
public:
    // Whether the clipboard may be withheld until the window's first focus,
    // so that a late take is needed: false only for Qt's X11 platform on an
    // X server that is not XWayland.
    static bool applies();

    // How long after the window first gets the focus the clipboard may still
    // bring a text: a compositor sends its offer just before the focus, and
    // XWayland takes the X clipboard over as the focus arrives. A window that
    // is shown but never gets the focus waits as long from its first
    // painting, so that a later copy in another program never lands in its
    // memo.
    static constexpr std::chrono::milliseconds kWaitAfterFocus{2000};

    // take reads the clipboard into the memo and returns whether the memo
    // holds a text afterwards. window is the top-level window whose first
    // activation starts the wait. Nothing is watched until arm().
    LateClipboardText(QWidget* window, std::function<bool()> take,
                      std::chrono::milliseconds waitAfterFocus = kWaitAfterFocus);

    // Starts watching: each change of the clipboard runs take, one at a time
    // (a change while take runs is not taken), until take reports a text,
    // until waitAfterFocus has passed since the window's first activation
    // (or, with no activation, since its first painting), or until cancel().
    void arm();

    // The user changed the memo: nothing is taken any more.
    void cancel();

    // Whether a change of the clipboard would be taken now.
    bool armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClipboardChanged(QClipboard::Mode mode);

    QWidget* window_;
    std::function<bool()> take_;
    QTimer deadline_;
    bool armed_ = false;     // a change of the clipboard would be taken now
    bool watching_ = false;  // armed, or taking, and not cancelled
    bool activated_ = false;
};

}  // namespace vellumark
