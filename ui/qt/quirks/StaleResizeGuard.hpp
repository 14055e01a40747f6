// Keeps a size the program set on a shown window against the window system's
// answer to an older state. On Wayland the compositor sends a configure with
// the window's size as it knew it; one sent before it saw the program's new
// size (the configure that comes with the first focus, together with the
// clipboard's offer) resizes the window back when Qt applies it. This sets
// the program's bounds again once, after that configure, when the next
// resize to another size than the one set gives back exactly the size the
// window had before.
// Any other resize (the compositor's or the user's own size, a tile) stands.
// Needed with Qt 6.4 on mutter 43 (Debian 12) and Qt 6.8 on mutter 48
// (Debian 13): without it the start-up text's window keeps the stale
// configure's size, 518 x 506 and 514 x 513 outer where the form set
// 512 x 512 (qt_wayland_desktop_start.mutter). It acts only on a resize back
// to exactly the old size, so it stays on everywhere.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

namespace vellumark {

class StaleResizeGuard : public QObject {
public:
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
