// Where the window comes up, kept right once the window manager tells the
// frame. The form's bounds count the frame, but an X11 window manager
// reports it (_NET_FRAME_EXTENTS) only after it has framed the shown window,
// so bounds applied at the first show are off by the frame. This applies
// them again each time the frame Qt knows changes, until the user moves or
// resizes the framed window, or the program places it otherwise.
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
    // shadow of Qt's own decoration: empty while the window system has not
    // told it, or tells a frame that cannot be.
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
