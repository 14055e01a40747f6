// The state summary that waits for the user's pause before a screen reader
// announces it. Each front end keeps one, restarts a timer of kPause at every
// update, and announces what take() gives when the timer runs out.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace vellumark {

class PendingAnnouncement {
public:
    // Long enough to pass between the keys of steady typing, short enough to
    // follow a pause at once.
    static constexpr std::chrono::milliseconds kPause{700};

    // The latest summary replaces any that waits.
    void update(std::u16string summary) { waiting_ = std::move(summary); }

    // The summary to announce now, once; nothing when none waits or when it
    // is the one announced last (a resize that kept the picture's size).
    std::optional<std::u16string> take() {
        std::optional<std::u16string> summary = std::move(waiting_);
        waiting_.reset();
        if (!summary || *summary == announced_) return std::nullopt;
        announced_ = *summary;
        return summary;
    }

private:
    std::optional<std::u16string> waiting_;
    std::u16string announced_;
};

}  // namespace vellumark
