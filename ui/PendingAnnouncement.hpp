// The state summary that waits for the user's pause before a screen reader
// announces it. Each front end keeps one: at every update it starts a
// one-shot timer anew, of the wait update() gives, and announces what take()
// gives when the timer runs out. Around a message box it tells boxOpened()
// and boxClosed(), and starts the timer again with the wait boxClosed() gives.
//
// The pause follows the typist. A reader speaks the summary at once and cuts
// it short at the next key, so a slow typist given the shortest pause would
// hear a summary begun and cut at every key. The wait is half as long again
// as the longest gap between updates since typing began (an update further
// from the last than kLongestPause begins anew), within kPause and
// kLongestPause: at 0.2 and 0.6 s a key, one summary 0.7 and 0.9 s after the
// last key; at 0.9 s a key, one begun and cut at the second key and one
// 1.35 s after the last.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace vellumark {

class PendingAnnouncement {
public:
    using Clock = std::chrono::steady_clock;

    // The shortest wait: long enough to pass between the keys of steady
    // typing, short enough to follow a pause at once.
    static constexpr std::chrono::milliseconds kPause{700};
    // The longest wait, and the longest gap between two updates of one run
    // of typing.
    static constexpr std::chrono::milliseconds kLongestPause{3000};
    // The shortest wait after a message box: the reader first tells where
    // the focus is back (the window and the control, about 1.5 s at a
    // reader's default rate), then reads the control's line, which the
    // summary cuts short.
    static constexpr std::chrono::milliseconds kPauseAfterBox{2000};

    // The latest summary, given at now, replaces any that waits. Returns how
    // long from now it waits.
    std::chrono::milliseconds update(std::u16string summary, Clock::time_point now);

    // The summary to announce now, once; nothing when none waits, while a
    // box is open (it waits on), or when it is the one announced last (a
    // resize that kept the picture's size).
    std::optional<std::u16string> take();

    // A modal message box opens: the reader reads it, and nothing is
    // announced over it.
    void boxOpened() { boxOpen_ = true; }

    // The box has closed: the wait from now before take().
    std::chrono::milliseconds boxClosed();

private:
    std::chrono::milliseconds wait() const;

    std::optional<std::u16string> waiting_;
    std::u16string announced_;
    std::optional<Clock::time_point> lastUpdate_;
    Clock::duration longestGap_{};  // between the updates of this run of typing
    bool boxOpen_ = false;
};

}  // namespace vellumark
