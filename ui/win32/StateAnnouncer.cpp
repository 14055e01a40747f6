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
    pending_.update(summary);
    startPause();
}

void StateAnnouncer::say(const std::u16string& message) {
    regionFacts_->name = message;
    notifyLiveRegionChange(region_);
    startPause();
}

void StateAnnouncer::startPause() {
    // The same id again restarts the count.
    SetTimer(owner_, kTimerId, static_cast<UINT>(PendingAnnouncement::kPause.count()), nullptr);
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
