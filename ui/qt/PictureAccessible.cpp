#include "PictureAccessible.hpp"

#include <QAccessibleWidget>

#include "PictureView.hpp"

namespace vellumark {
namespace {

QAccessibleInterface* pictureFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(PictureView::staticMetaObject.className()) || !object ||
        !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace

void installPictureAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vellumark
