#include "ClientSideDecoration.hpp"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace vellumark {
namespace {

// Gives the window its frame back after its first show, once the shell
// surface exists; then removes itself.
class FrameAfterShow : public QObject {
public:
    explicit FrameAfterShow(QWidget& window) : QObject(&window), window_(window) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            // Qt makes the shell surface after the show event.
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
        deleteLater();
    }

    QWidget& window_;
};

// A Plasma session names its desktop KDE (XDG_CURRENT_DESKTOP, a list
// separated by colons).
bool onKdeDesktop() {
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return desktops.contains(QByteArrayLiteral("KDE"));
}

}  // namespace

void preferClientSideDecoration(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !onKdeDesktop()) return;
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    new FrameAfterShow(window);
}

}  // namespace vellumark
