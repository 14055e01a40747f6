#include "Detection.hpp"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>

namespace vellumark {

bool onQtPlatform(const char* name) {
    return QGuiApplication::platformName() == QLatin1String(name);
}

bool onDesktop(const char* name) {
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toUpper().split(':');
    return desktops.contains(QByteArray(name));
}

bool qtAtLeast(int major, int minor) {
    return QLibraryInfo::version() >= QVersionNumber(major, minor);
}

}  // namespace vellumark
