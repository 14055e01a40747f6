// What a screen reader gets for the picture: an image with the name and
// description the form gives it, and two actions, auto-scale (first, the one
// a reader performs by default) and Copy, beside Qt's set-focus.
#pragma once

#include <QAccessibleWidget>

namespace vellumark {

class PictureView;

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureView* picture);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    PictureView* picture() const;
};

}  // namespace vellumark
