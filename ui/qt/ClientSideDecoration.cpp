#include "ClientSideDecoration.hpp"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

namespace vellumark {
namespace {

// Gives the window its frame back once it has painted after its next show,
// that is, once the compositor has configured the frameless shell surface
// and seen its first contents; then tells frameBack and removes itself.
class FrameAfterShow : public QObject {
public:
    FrameAfterShow(QWidget& window, std::function<void()> frameBack)
        : QObject(&window), window_(window), frameBack_(std::move(frameBack)) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::Show) shown_ = true;
        if (shown_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { restoreFrame(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void restoreFrame() {
        const Qt::WindowFlags flags = window_.windowFlags() & ~Qt::FramelessWindowHint;
        // The widget's own flags change without making the window anew,
        // which would make a new shell surface with the compositor's frame.
        window_.overrideWindowFlags(flags);
        if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
        if (frameBack_) frameBack_();
        deleteLater();
    }

    QWidget& window_;
    std::function<void()> frameBack_;
    bool shown_ = false;
};

// A Plasma session names its desktop KDE (XDG_CURRENT_DESKTOP, a list
// separated by colons).
bool onKdeDesktop() {
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return desktops.contains(QByteArrayLiteral("KDE"));
}

}  // namespace

bool onKdeWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland") && onKdeDesktop();
}

void preferClientSideDecoration(QWidget& window, std::function<void()> frameBack) {
    if (!onKdeWayland()) return;
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    new FrameAfterShow(window, std::move(frameBack));
}

}  // namespace vellumark
