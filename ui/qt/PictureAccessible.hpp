// What a screen reader gets for the picture: an image with the name and
// description the form gives it, and its actions (PictureActions: auto-scale
// first, the one a reader performs by default, then Copy), each with its
// description and keys, beside Qt's set-focus.
#pragma once

#include <QAccessibleWidget>

namespace vellumark {

class PictureView;
struct PictureAction;

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureView* picture);

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    PictureView* picture() const;
    // The picture's action of that name, or null for one of Qt's.
    const PictureAction* find(const QString& actionName) const;
};

}  // namespace vellumark
