// Has a screen reader announce the window's state once the user pauses. The
// form gives the state in words at every painting; the live region (the
// status bar) takes it as its accessible name at once, so that a reader
// asking at any time reads the present state, and a timer of the owner
// window counts the pause PendingAnnouncement gives from the last update.
// When the timer runs out, a summary unlike the last announced is announced: the live
// region's change event, on which readers read that name. A command's outcome
// is said through the same region at once: it is the region's name until the
// next pause has passed, long enough for a reader to read it on the event.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "AccessibleObject.hpp"
#include "PendingAnnouncement.hpp"

namespace vellumark::win32 {

class StateAnnouncer {
public:
    // The id of owner's timer: owner passes its WM_TIMER to pauseEnded().
    static constexpr UINT_PTR kTimerId = 0x5A;

    // region: the control readers hear the state from, a live region
    // (LiveRegion.hpp) whose name is regionFacts' name.
    StateAnnouncer(HWND owner, HWND region, std::shared_ptr<AccessibleFacts> regionFacts);

    // The state now: the region's name, and the timer counts anew.
    void update(const std::u16string& summary);

    // Runs showBox, which shows a modal message box: nothing is announced
    // while it is open, and the pause is counted anew from its closing.
    void whileBoxOpen(const std::function<void()>& showBox);

    // Announces message now: the region's name, and its change event. The
    // timer counts PendingAnnouncement::kPause anew; when it runs out the
    // name is the state again.
    void say(const std::u16string& message);

    // The owner's timer kTimerId ran out: the user paused.
    void pauseEnded();

private:
    void startPause(std::chrono::milliseconds wait);

    HWND owner_;
    HWND region_;
    std::shared_ptr<AccessibleFacts> regionFacts_;
    std::u16string state_;  // the latest summary, the region's name between messages
    PendingAnnouncement pending_;
};

}  // namespace vellumark::win32
