#include "PictureAccessible.hpp"

#include <QKeySequence>

#include "PictureView.hpp"

namespace vellumark {

PictureAccessible::PictureAccessible(PictureView* picture)
    : QAccessibleWidget(picture, QAccessible::Graphic) {}

PictureView* PictureAccessible::picture() const { return static_cast<PictureView*>(widget()); }

QStringList PictureAccessible::actionNames() const {
    return QStringList{picture()->autoScaleActionName(), picture()->copyActionName()} +
           QAccessibleWidget::actionNames();
}

void PictureAccessible::doAction(const QString& actionName) {
    if (actionName == picture()->autoScaleActionName())
        picture()->autoScale();
    else if (actionName == picture()->copyActionName())
        picture()->copy();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList PictureAccessible::keyBindingsForAction(const QString& actionName) const {
    // The keys that do the same while the picture has the focus.
    const auto keys = [](std::initializer_list<QKeyCombination> combinations) {
        QStringList names;
        for (const QKeyCombination combination : combinations)
            names << QKeySequence(combination).toString(QKeySequence::NativeText);
        return names;
    };
    if (actionName == picture()->autoScaleActionName())
        return keys({QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Space)});
    if (actionName == picture()->copyActionName())
        return keys({QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)});
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace vellumark
