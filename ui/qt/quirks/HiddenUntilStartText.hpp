// HiddenUntilStartText: the window's first frames show nothing until the
//   start-up text has come.
// What: where the compositor gives the clipboard only with the first focus
//   (LateClipboardText), which comes only once the window has mapped, the
//   window's first frame had its design size, and the start-up text's
//   auto-scale changed the size a moment later: a size flip at start. Until
//   the text is taken, or the window is activated without one, the window
//   maps frameless and fully transparent (its controls hidden, Qt's title
//   bar off), so the first frame that shows anything has the final size.
//   Activated without a text (or not activated within kLongestHidden), the
//   window is shown anew, at its size with the frame.
// Measured: mutter 48 with Qt 6.8 (Debian 13), 300 characters on a
//   1920 x 1080 output: the program's buffers were 801 x 800 (the design
//   size with Qt's shadow) at 1.5, then 30 ms later, once the focus brought
//   the text, 798 x 581; 668 x 666 then 665 x 578 at 1.25; 534 x 533 then
//   572 x 572 at 1. With a text owner that answers 0.6 s late, mutter's
//   screen cast showed the design-size window zoom in (600 x 599 to
//   770 x 768 px at 1.5) before the 767 x 549 window; hidden, the first
//   frame that shows the window is 767 x 549. Hidden, the buffers are
//   768 x 710 (transparent, frameless), then 798 x 581. mutter 43 with Qt
//   6.4 (Debian 12) at 1.25: the screen cast showed the window at
//   648 x 632 px, then 640 x 551; hidden, only at 640 x 552.
// Detection: Qt's wayland platform, where the late take is armed at start
//   (the memo empty after the start, no text read before the show: mutter,
//   weston).
// Test: qt_wayland_scale_start.mutter_1_5, qt_wayland_scale_start.mutter_1_25
//   (no frame of the screen cast shows the window at another size first).
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <chrono>
#include <optional>
#include <vector>

class QWidget;

namespace vellumark {

class HiddenUntilStartText : public QObject {
public:
    // Qt's wayland platform; the window arms it only where the start-up text
    // is still to come with the focus.
    static bool applies();

    // How long the window stays hidden when it is never activated: a
    // compositor that gives no focus to a new window sends no text either.
    static constexpr std::chrono::milliseconds kLongestHidden{1000};

    // window is the top-level window; nothing happens until arm().
    explicit HiddenUntilStartText(QWidget* window);

    // Before the window's first show: its contents and frame are hidden
    // from the first frames. Must precede the creation of the window's
    // native window (its translucency is fixed then).
    void arm();

    // The contents and frame back, drawn at the next paint; once, and only
    // after arm(). Called before the start-up text is taken, so that the
    // auto-scale counts the frame.
    void reveal();

    bool hiding() const { return hiding_; }

    // After a reveal() whose take found no text: the window is made anew,
    // at its size with the frame, since the compositor's configures still
    // carry the frameless size.
    void showAnew();

    // Once after reveal(): the size the window had while hidden, frameless,
    // which the compositor's configures carry until it has seen a new one.
    std::optional<QSize> takeSizeWhileHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Revealed without a text, or without the focus: reveal(), showAnew().
    void revealAnew();

    QWidget* window_;
    QTimer longest_;
    bool hiding_ = false;
    std::vector<QPointer<QWidget>> hidden_;  // the controls to show again
    QPointer<QWidget> focus_;                 // the control with the focus
    std::optional<Qt::WindowFlags> flags_;    // the flags to give back
    std::optional<QSize> sizeWhileHidden_;
};

}  // namespace vellumark
