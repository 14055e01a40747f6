#include "StateAnnouncer.hpp"

#include "LiveRegion.hpp"

namespace vellumark::win32 {

StateAnnouncer::StateAnnouncer(HWND owner, HWND region,
                               std::shared_ptr<AccessibleFacts> regionFacts)
    : owner_(owner), region_(region), regionFacts_(std::move(regionFacts)) {}

void StateAnnouncer::update(const std::u16string& summary) {
    // No name-change event: a reader would speak it at every key.
    state_ = summary;
    regionFacts_->name = summary;
    startPause(pending_.update(summary, PendingAnnouncement::Clock::now()));
}

void StateAnnouncer::whileBoxOpen(const std::function<void()>& showBox) {
    pending_.boxOpened();
    showBox();
    startPause(pending_.boxClosed());
}

void StateAnnouncer::say(const std::u16string& message) {
    regionFacts_->name = message;
    notifyLiveRegionChange(region_);
    startPause(PendingAnnouncement::kPause);
}

void StateAnnouncer::startPause(std::chrono::milliseconds wait) {
    // The same id again restarts the count.
    SetTimer(owner_, kTimerId, static_cast<UINT>(wait.count()), nullptr);
}

void StateAnnouncer::pauseEnded() {
    KillTimer(owner_, kTimerId);
    regionFacts_->name = state_;
    if (const auto summary = pending_.take()) {
        regionFacts_->name = *summary;  // what the reader reads on the event
        notifyLiveRegionChange(region_);
    }
}

}  // namespace vellumark::win32
