#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PendingAnnouncement.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

using std::chrono::milliseconds;
using Clock = PendingAnnouncement::Clock;

// A front end over a fake clock: its one-shot timer is started anew with
// the wait each update gives, and announces what take() gives when it runs
// out. Times count from the start of the test.
class FakeFrontEnd {
public:
    struct Announced {
        std::u16string summary;
        milliseconds at;
    };

    // A painting at time at gives summary.
    void update(milliseconds at, std::u16string summary) {
        runUntil(at);
        deadline_ = at + pending_.update(std::move(summary), start_ + at);
    }

    // A message box open from opens to closes.
    void box(milliseconds opens, milliseconds closes) {
        runUntil(opens);
        pending_.boxOpened();
        runUntil(closes);
        deadline_ = closes + pending_.boxClosed();
    }

    // The timer runs out, if it does by then.
    void runUntil(milliseconds at) {
        if (!deadline_ || *deadline_ > at) return;
        if (auto summary = pending_.take()) announced.push_back({*summary, *deadline_});
        deadline_.reset();
    }

    std::vector<Announced> announced;

private:
    PendingAnnouncement pending_;
    const Clock::time_point start_ = Clock::time_point{} + std::chrono::hours(1);
    std::optional<milliseconds> deadline_;
};

std::u16string count(int n) { return u"Symbols: " + fromUtf8(std::to_string(n)); }

// Typing updates the summary at every key; the pause announces the last one,
// once, and a painting that says the same again is not announced twice.
TEST(PendingAnnouncement, TheLastSummaryOnceAndOnlyWhenNew) {
    PendingAnnouncement pending;
    Clock::time_point now{};
    const auto later = [&] { return now += std::chrono::seconds(10); };
    EXPECT_EQ(pending.take(), std::nullopt) << "nothing waits before the first painting";

    pending.update(u"Symbols: 1", later());
    pending.update(u"Symbols: 2", later());
    EXPECT_EQ(pending.take(), u"Symbols: 2");
    EXPECT_EQ(pending.take(), std::nullopt) << "taken once";

    pending.update(u"Symbols: 2", later());
    EXPECT_EQ(pending.take(), std::nullopt) << "the same state again";

    pending.update(u"Symbols: 3", later());
    pending.update(u"Symbols: 2", later());
    EXPECT_EQ(pending.take(), std::nullopt) << "back where it was by the pause";

    pending.update(u"Type text", later());
    EXPECT_EQ(pending.take(), u"Type text");
}

// Four keys at a steady rhythm, after a quiet: a reader cuts a summary short
// at the next key, so a summary per key would be a summary cut at every key.
// At most two are said, and the last key's always, between the shortest and
// the longest pause after it. Some paintings come twice for one key (the
// first change's auto-scale resizes the window), which must not shorten the
// wait.
TEST(PendingAnnouncement, FourKeysGiveAtMostTwoSummariesTheLastAlways) {
    struct Case {
        int rhythmMs;
        std::size_t summaries;  // 0: any up to two
    };
    std::vector<Case> cases = {{200, 1}, {600, 1}, {900, 2}};
    for (int rhythm = 50; rhythm < PendingAnnouncement::kLongestPause.count(); rhythm += 50)
        cases.push_back({rhythm, 0});
    for (const Case& c : cases) {
        for (const int paintingsPerKey : {1, 2}) {
            SCOPED_TRACE(std::to_string(c.rhythmMs) + " ms a key, " +
                         std::to_string(paintingsPerKey) + " paintings each");
            FakeFrontEnd frontEnd;
            frontEnd.update(milliseconds(0), count(5));  // the start, then a quiet
            frontEnd.runUntil(milliseconds(10'000));
            frontEnd.announced.clear();
            const milliseconds firstKey(10'000);
            const milliseconds rhythm(c.rhythmMs);
            for (int key = 0; key < 4; ++key)
                for (int painting = 0; painting < paintingsPerKey; ++painting)
                    frontEnd.update(firstKey + key * rhythm + milliseconds(painting), count(6 + key));
            const milliseconds lastPainting = firstKey + 3 * rhythm + milliseconds(paintingsPerKey - 1);
            frontEnd.runUntil(lastPainting + std::chrono::minutes(1));

            if (c.summaries != 0) {
                EXPECT_EQ(frontEnd.announced.size(), c.summaries);
            } else {
                EXPECT_LE(frontEnd.announced.size(), 2u);
            }
            ASSERT_FALSE(frontEnd.announced.empty());
            EXPECT_EQ(frontEnd.announced.back().summary, count(9));
            const auto after = (frontEnd.announced.back().at - lastPainting).count();
            EXPECT_GE(after, PendingAnnouncement::kPause.count());
            EXPECT_LE(after, PendingAnnouncement::kLongestPause.count());
        }
    }
}

// The pause grown by slow keys shrinks back once typing has stopped for
// longer than the longest pause: the next key is told after the shortest.
TEST(PendingAnnouncement, AQuietBeginsAnewWithTheShortestPause) {
    FakeFrontEnd frontEnd;
    for (int key = 0; key < 4; ++key) frontEnd.update(milliseconds(key * 1000), count(key));
    const milliseconds again = milliseconds(3000) + PendingAnnouncement::kLongestPause + milliseconds(1);
    frontEnd.update(again, count(10));
    frontEnd.runUntil(std::chrono::minutes(1));
    ASSERT_FALSE(frontEnd.announced.empty());
    EXPECT_EQ(frontEnd.announced.back().summary, count(10));
    EXPECT_EQ((frontEnd.announced.back().at - again).count(), PendingAnnouncement::kPause.count());
}

// The error box follows the painting of a text that failed, and a reader
// reads the box: the summary waiting is not said over it, however long it
// stays open, and once it closes it waits long enough for the reader to say
// where the focus is back.
TEST(PendingAnnouncement, NothingOverABoxAndTheSummaryAfterIt) {
    FakeFrontEnd frontEnd;
    frontEnd.update(milliseconds(0), count(3065));
    frontEnd.box(milliseconds(1), milliseconds(20'000));
    EXPECT_TRUE(frontEnd.announced.empty()) << "said over the box";
    frontEnd.runUntil(std::chrono::minutes(1));
    ASSERT_EQ(frontEnd.announced.size(), 1u);
    EXPECT_EQ(frontEnd.announced[0].summary, count(3065));
    EXPECT_EQ((frontEnd.announced[0].at - milliseconds(20'000)).count(),
              PendingAnnouncement::kPauseAfterBox.count());
}

}  // namespace
}  // namespace vellumark
