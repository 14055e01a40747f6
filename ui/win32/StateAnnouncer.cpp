#include "StateAnnouncer.hpp"

#include "LiveRegion.hpp"

namespace vellumark::win32 {

StateAnnouncer::StateAnnouncer(HWND owner, HWND region,
                               std::shared_ptr<AccessibleFacts> regionFacts)
    : owner_(owner), region_(region), regionFacts_(std::move(regionFacts)) {}

void StateAnnouncer::update(const std::u16string& summary) {
    // No name-change event: a reader would speak it at every key.
    regionFacts_->name = summary;
    pending_.update(summary);
    // The same id again restarts the count.
    SetTimer(owner_, kTimerId, static_cast<UINT>(PendingAnnouncement::kPause.count()), nullptr);
}

void StateAnnouncer::pauseEnded() {
    KillTimer(owner_, kTimerId);
    if (const auto summary = pending_.take()) {
        regionFacts_->name = *summary;  // what the reader reads on the event
        notifyLiveRegionChange(region_);
    }
}

}  // namespace vellumark::win32
