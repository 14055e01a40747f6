// Has a screen reader announce the window's state politely once the user
// pauses: the summary the form gives at every painting waits for the pause
// PendingAnnouncement gives, and only a summary unlike the last announced is
// spoken. A command's outcome is announced the same way, at once.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "PendingAnnouncement.hpp"

namespace vellumark {

// The hidden notification that carries the summary where Qt has no
// announcement events; AccessibleRoles gives it its role.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class StateAnnouncer : public QObject {
public:
    // Announces on behalf of source, the widget a reader hears it from.
    explicit StateAnnouncer(QWidget* source);

    // Keeps summary for the next pause, and starts waiting for it anew.
    void update(const std::u16string& summary);

    // Runs showBox, which shows a modal message box: nothing is announced
    // while it is open, and the pause is counted anew from its closing.
    void whileBoxOpen(const std::function<void()>& showBox);

    // Announces message politely now, the same way, without waiting for a
    // pause; the summary waiting, if any, is left to its pause.
    void say(const std::u16string& message);

private:
    void announce(const QString& text);

    QWidget* source_;
    // Before Qt 6.8, which has announcement events, the summary is spoken as
    // a notification that is shown: a hidden child of source, named by it.
    QWidget* notice_ = nullptr;
    QTimer pause_;
    PendingAnnouncement pending_;
};

}  // namespace vellumark
