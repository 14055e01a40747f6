// Has a screen reader announce the window's state politely once the user
// pauses: the summary the form gives at every painting waits for a pause of
// PendingAnnouncement::kPause, and only a summary unlike the last announced is
// spoken.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>

#include "PendingAnnouncement.hpp"

class QWidget;

namespace vellumark {

class StateAnnouncer : public QObject {
public:
    // Announces on behalf of source, the widget a reader hears it from.
    explicit StateAnnouncer(QWidget* source);

    // Keeps summary for the next pause, and starts waiting for it anew.
    void update(const std::u16string& summary);

private:
    void announce(const QString& text);

    QWidget* source_;
    QTimer pause_;
    PendingAnnouncement pending_;
};

}  // namespace vellumark
