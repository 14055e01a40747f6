/*
 * Runs the action at once if the window has the focus; otherwise a focus-change connection and a
 * timer, both bound to one child of context, race to run it.
 */
#include "FocusWindowWait.hpp"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace vellumark {

void whenFocusWindowIs(QObject* context, QWindow* window, std::function<void()> action) {
    if (QGuiApplication::focusWindow() == window) return action();
    // Both routes end with this object, which ends the other route.
    auto* once = new QObject(context);
    const auto run = [once, action = std::move(action)] {
        action();
        delete once;
    };
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, once,
                     [window, run](QWindow* focused) {
                         // Focus moving to some other window keeps waiting; the connection lasts
                         // until once is deleted.
                         if (focused == window) run();
                     });
    QTimer::singleShot(kFocusWindowWait, once, run);
}

}  // namespace vellumark
