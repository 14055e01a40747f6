/*
 * Turns form summaries and command outcomes into polite screen-reader announcements. update and
 * whileBoxOpen feed PendingAnnouncement and restart the single-shot pause timer with the interval
 * it returns. When the timer fires, the summary it hands over, if any, is spoken through announce,
 * which say also calls directly.
 */
#include "StateAnnouncer.hpp"

#include <QAccessible>
#include <QWidget>

#include "quirks/Detection.hpp"

namespace vellumark {

StateAnnouncer::StateAnnouncer(QWidget* source) : QObject(source), source_(source) {
#if !VELLUMARK_QT_HAS_ANNOUNCEMENTS()
    notice_ = new SpokenNotice(source);
    notice_->hide();
#endif
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, [this] {
        // take may yield nothing, and then the timeout speaks nothing.
        if (const auto summary = pending_.take()) announce(QString::fromStdU16String(*summary));
    });
}

void StateAnnouncer::update(const std::u16string& summary) {
    pause_.start(pending_.update(summary, PendingAnnouncement::Clock::now()));
}

void StateAnnouncer::whileBoxOpen(const std::function<void()>& showBox) {
    pending_.boxOpened();
    showBox();
    // The timer restarts only after showBox returns, so the pause is counted from the box's
    // closing.
    pause_.start(pending_.boxClosed());
}

void StateAnnouncer::say(const std::u16string& message) {
    announce(QString::fromStdU16String(message));
}

void StateAnnouncer::announce(const QString& text) {
    // With no assistive technology active, no event is built at all.
    if (!QAccessible::isActive()) return;
#if VELLUMARK_QT_HAS_ANNOUNCEMENTS()
    QAccessibleAnnouncementEvent event(source_, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // A reader speaks a notification when it is shown; this one stays hidden
    // from sight.
    notice_->setAccessibleName(text);
    QAccessibleEvent shown(notice_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace vellumark
