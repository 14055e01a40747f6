#include <gtest/gtest.h>

#include "PendingAnnouncement.hpp"

namespace vellumark {
namespace {

// Typing updates the summary at every key; the pause announces the last one,
// once, and a painting that says the same again is not announced twice.
TEST(PendingAnnouncement, TheLastSummaryOnceAndOnlyWhenNew) {
    PendingAnnouncement pending;
    EXPECT_EQ(pending.take(), std::nullopt) << "nothing waits before the first painting";

    pending.update(u"Symbols: 1");
    pending.update(u"Symbols: 2");
    EXPECT_EQ(pending.take(), u"Symbols: 2");
    EXPECT_EQ(pending.take(), std::nullopt) << "taken once";

    pending.update(u"Symbols: 2");
    EXPECT_EQ(pending.take(), std::nullopt) << "the same state again";

    pending.update(u"Symbols: 3");
    pending.update(u"Symbols: 2");
    EXPECT_EQ(pending.take(), std::nullopt) << "back where it was by the pause";

    pending.update(u"Type text");
    EXPECT_EQ(pending.take(), u"Type text");
}

}  // namespace
}  // namespace vellumark
