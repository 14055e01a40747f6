#include "AccessibleRoles.hpp"

#include <QAccessibleWidget>

#include "PictureAccessible.hpp"
#include "PictureView.hpp"
#include "QtFormWindow.hpp"
#include "StateAnnouncer.hpp"
#include "StatusText.hpp"

namespace vellumark {
namespace {

// Qt asks once per class of the object's chain, most derived first; the form
// window has no meta-object of its own, so the object itself is looked at.
QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    if (auto* picture = qobject_cast<PictureView*>(object))
        return new PictureAccessible(picture);
    if (auto* status = qobject_cast<StatusText*>(object)) return new StatusTextAccessible(status);
    if (auto* notice = qobject_cast<SpokenNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    if (auto* window = dynamic_cast<QtFormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vellumark
