// The entry point of the Linux program.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "ExceptionGuard.hpp"
#include "QtFormWindow.hpp"
#include "QtMessageBox.hpp"
#include "QtTranslations.hpp"
#include "vellumark/ExceptionText.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace {

// The standard exception box for an exception that reached the entry point:
// owned by the main window once it exists.
void showEntryPointException(vellumark::QtFormWindow* window, const char* message) {
    using namespace vellumark;
    if (window)
        showExceptionBox(*window, message);
    else if (QApplication::instance())
        showQtMessageBox(nullptr, exceptionBoxText(fromUtf8(message)), kProductName,
                         MessageIcon::Error);
}

// Qt 6.4's Wayland connection can hang for good while it is torn down: the
// display's destructor waits for its event thread, which waits in
// libwayland for a read that the main thread prepared and never ends
// (seen at Esc on a busy machine, a few times in a hundred). On Wayland the
// program therefore ends once the window is gone, without destroying the
// application; the compositor cleans up after a client that leaves, and
// nothing of the program's is left to save.
[[noreturn]] void endWithoutWaylandTeardown() {
    std::fflush(nullptr);
    std::quick_exit(0);
}

}  // namespace

int main(int argc, char* argv[]) {
    using vellumark::QtFormWindow;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QtFormWindow> window;  // destroyed before the application
    try {
        application = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("vellumark"));
        QApplication::setApplicationDisplayName(QString::fromStdU16String(vellumark::kProductName));
        QApplication::setDesktopFileName(QStringLiteral(VELLUMARK_APP_ID));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/vellumark.png")));
        vellumark::installQtTranslations();
        window = std::make_unique<QtFormWindow>();
        window->runFormCreate();
        window->showFramed();
        QApplication::exec();
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            window.reset();  // the form's destroy handler runs here
            endWithoutWaylandTeardown();
        }
    } catch (const std::exception& e) {
        showEntryPointException(window.get(), e.what());
    } catch (...) {
        showEntryPointException(window.get(), "");
    }
    return 0;
}
