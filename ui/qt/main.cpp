// The entry point of the Linux program.
#include <QApplication>
#include <QIcon>
#include <exception>
#include <memory>

#include "ExceptionGuard.hpp"
#include "MessageBoxes.hpp"
#include "QtFormWindow.hpp"
#include "QtMessageBox.hpp"
#include "QtTranslations.hpp"
#include "quirks/WaylandTeardownHang.hpp"
#include "vellumark/Texts.hpp"

namespace {

// The standard exception box for an exception that reached the entry point:
// owned by the main window once it exists.
void showEntryPointException(vellumark::QtFormWindow* window, const char* message) {
    using namespace vellumark;
    if (window)
        showExceptionBox(*window, message);
    else if (QApplication::instance())
        showQtMessageBox(nullptr, exceptionBox(message));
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
        // The form's destroy handler runs as the window goes.
        vellumark::WaylandTeardownHang::endBeforeQtTeardown([&] { window.reset(); });
    } catch (const std::exception& e) {
        showEntryPointException(window.get(), e.what());
    } catch (...) {
        showEntryPointException(window.get(), "");
    }
    return 0;
}
