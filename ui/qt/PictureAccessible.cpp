/*
 * Gives a screen reader the picture's own actions, taken from PictureView::actions(), and answers
 * each action query by matching its name against them. A name that matches none falls through to
 * QAccessibleWidget.
 */
#include "PictureAccessible.hpp"

#include "PictureView.hpp"

namespace vellumark {
namespace {

QStringList qtStrings(const std::vector<std::u16string>& texts) {
    QStringList strings;
    for (const std::u16string& text : texts) strings << QString::fromStdU16String(text);
    return strings;
}

}  // namespace

PictureAccessible::PictureAccessible(PictureView* picture)
    : QAccessibleWidget(picture, QAccessible::Graphic) {}

PictureView* PictureAccessible::picture() const { return static_cast<PictureView*>(widget()); }

const PictureAction* PictureAccessible::find(const QString& actionName) const {
    // Linear search by name: the first action with a matching name wins, so a duplicate name hides
    // the later one.
    for (const PictureAction& action : picture()->actions())
        if (QString::fromStdU16String(action.name) == actionName) return &action;
    return nullptr;
}

QStringList PictureAccessible::actionNames() const {
    QStringList names;
    for (const PictureAction& action : picture()->actions())
        names << QString::fromStdU16String(action.name);
    // The picture's actions come first, so a reader's default, the first listed, is one of them
    // whenever any exist.
    return names + QAccessibleWidget::actionNames();
}

QString PictureAccessible::localizedActionDescription(const QString& actionName) const {
    if (const PictureAction* action = find(actionName))
        return QString::fromStdU16String(action->description);
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void PictureAccessible::doAction(const QString& actionName) {
    if (const PictureAction* action = find(actionName))
        picture()->perform(action->does);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList PictureAccessible::keyBindingsForAction(const QString& actionName) const {
    if (const PictureAction* action = find(actionName)) return qtStrings(action->keys);
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace vellumark
