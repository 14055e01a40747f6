#include "PendingAnnouncement.hpp"

#include <algorithm>

namespace vellumark {

std::chrono::milliseconds PendingAnnouncement::update(std::u16string summary,
                                                       Clock::time_point now) {
    waiting_ = std::move(summary);
    // The updates of one key come together; the gaps between keys are the
    // typist's rhythm, and the longest of them counts.
    if (lastUpdate_ && now - *lastUpdate_ <= kLongestPause)
        longestGap_ = std::max(longestGap_, now - *lastUpdate_);
    else
        longestGap_ = Clock::duration::zero();
    lastUpdate_ = now;
    return wait();
}

std::optional<std::u16string> PendingAnnouncement::take() {
    if (boxOpen_) return std::nullopt;
    std::optional<std::u16string> summary = std::move(waiting_);
    waiting_.reset();
    if (!summary || *summary == announced_) return std::nullopt;
    announced_ = *summary;
    return summary;
}

std::chrono::milliseconds PendingAnnouncement::boxClosed() {
    boxOpen_ = false;
    return std::max(wait(), kPauseAfterBox);
}

std::chrono::milliseconds PendingAnnouncement::wait() const {
    const auto grown = std::chrono::duration_cast<std::chrono::milliseconds>(longestGap_ * 3 / 2);
    return std::clamp(grown, kPause, kLongestPause);
}

}  // namespace vellumark
