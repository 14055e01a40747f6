// StartupPlacement: the start-up window placed again once the frame is known.
// What: the form's bounds count the window's frame, but an X11 window
//   manager reports the frame (_NET_FRAME_EXTENTS) only after it has framed
//   the shown window, and Qt's own title bar on KWin (ClientSideDecoration)
//   gets its size only as the window gets its frame back after the first
//   show, so bounds applied at the first show are off by the frame. This
//   applies them again each time the frame Qt knows changes, until the user
//   moves or resizes the framed window, or the program places it otherwise.
// Measured: openbox 3.6.1 on Xvfb with Qt 6.4 (Debian 12): the start-up
//   window at exactly (384, 256, 512, 512) on a 1280 x 1024 screen; KWin
//   5.27 and 6.3: placed later than right after the first show, the first
//   frame was 518 x 545 and KWin's next configure kept it. It also places
//   again on mutter 43 and 48 and weston 10 and 14, where Qt draws its own
//   title bar too: its frame (3, 30, 3, 3; 1, 39, 1, 1 on mutter 48, its
//   shadow left out) is known right after the first show, and the window's
//   minimum size counts it from then on. On a bare Xvfb, on sway 1.7 and
//   1.10 and on their XWayland no frame comes after the show, and it never
//   acts.
// Detection: Qt's xcb and wayland platforms, where a window manager or Qt's
//   own title bar frames the window after it is shown. Elsewhere (the
//   tests' offscreen platform, which knows its frame at the first show) the
//   window is placed once, at its first show.
// Test: qt_window_manager_end_to_end (openbox), qt_wayland_desktop_start.kwin,
//   qt_window_tests (Placement.*).
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

namespace vellumark {

class StartupPlacement : public QObject {
public:
    // Qt's xcb and wayland platforms.
    static bool applies();

    // place puts window where it belongs for the frame Qt knows at the time;
    // frame tells that frame (tests give their own).
    StartupPlacement(QWidget* window, std::function<void()> place,
                     std::function<QMargins()> frame = {});

    // Runs place now (the window's first show) and watches the frame: with
    // the window's events, and with a poll for the first kPolls intervals.
    void start();

    static constexpr std::chrono::milliseconds kPollInterval{100};
    static constexpr int kPolls = 30;

    // Places the window again now if the frame changed outside any of its
    // events (right after the first show, when it gets its frame back).
    void placeIfFrameChanged();

    // Whether a change of the frame would still place the window again.
    bool watching() const { return watching_; }

    // The window's frame around its client area as Qt knows it, less the
    // shadow of Qt's own decoration (DecorationShadow): empty while the
    // window system has not told it, or tells a frame that cannot be.
    static QMargins frameOf(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeNow();
    // Places the window again if the frame changed; stops watching if the
    // window moved or was resized otherwise.
    void check();

    QWidget* window_;
    std::function<void()> place_;
    std::function<QMargins()> frameNow_;
    QMargins frame_;  // the frame place_ last ran with
    QRect placed_;    // the client geometry place_ left
    bool watching_ = false;
    bool placing_ = false;
    bool queued_ = false;  // a placement waits in the event loop
    QTimer poll_;
    int polls_ = 0;
};

}  // namespace vellumark
