// A soak of 20,000 edits through the form: typing, deleting, pasting the
// largest texts that fit, pasting texts that do not, clearing. Each edit must
// leave the state a single edit would, and after every clearing the heap must
// hold what it held after the first one: nothing may pile up. The sanitizer
// build runs the same test under the leak checker.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "HeadlessPlatform.hpp"
#include "LiveHeap.hpp"
#include "Unit1.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

using testing::HeadlessPlatform;

constexpr int kEdits = 20000;
constexpr int kEditsPerRound = 50;

// The largest texts that fit, and the same one character longer, by mode.
struct Paste {
    std::u16string fits;
    std::u16string tooLong;
};
const Paste kPastes[] = {
    {std::u16string(5596, u'7'), std::u16string(5597, u'7')},           // numeric
    {std::u16string(3391, u'Q'), std::u16string(3392, u'Q')},           // alphanumeric
    {std::u16string(2331, u'q'), std::u16string(2332, u'q')},           // bytes
    {std::u16string(1165, u'\u0416'), std::u16string(1166, u'\u0416')}, // Cyrillic
};

class Soak : public ::testing::Test {
protected:
    Soak() : form(platform) { form.FormCreate(); }

    // One edit: the memo gets text and the form hears of the change.
    void edit(const std::u16string& text) {
        platform.memo = text;
        form.Memo1Change();
        ++edits;
    }

    void expectEncoded() {
        ASSERT_TRUE(form.symbol() != nullptr) << "edit " << edits;
        ASSERT_EQ(platform.messageBoxCount, boxes) << "edit " << edits;
    }

    void expectRefused() {
        ASSERT_EQ(form.symbol(), nullptr) << "edit " << edits;
        ASSERT_EQ(platform.messageBoxCount, ++boxes) << "edit " << edits;
        ASSERT_EQ(platform.lastMessageBox, errorText(form.languageId()));
    }

    // Fifty edits: type and delete, paste the largest text that fits, type on
    // it (one too many), paste one too long, clear, type again, clear.
    void round(std::mt19937& random, const Paste& paste) {
        std::u16string text;
        for (int i = 0; i < kEditsPerRound - 6; ++i) {
            if (!text.empty() && random() % 4 == 0)
                text.pop_back();
            else
                text += static_cast<char16_t>(random() % 2 ? u'a' + random() % 26
                                                            : u'\u0430' + random() % 32);
            edit(text);
            if (text.empty()) {
                ASSERT_EQ(form.symbol(), nullptr);
                ASSERT_EQ(platform.status, promptText(form.languageId()));
            } else {
                expectEncoded();
            }
        }
        edit(paste.fits);
        expectEncoded();
        edit(paste.fits + paste.fits.back());
        expectRefused();
        edit(paste.tooLong);
        expectRefused();
        edit(u"");
        ASSERT_EQ(form.symbol(), nullptr);
        ASSERT_EQ(platform.status, promptText(form.languageId()));
        edit(u"x");
        expectEncoded();
        edit(u"");
    }

    HeadlessPlatform platform;
    TFormVellumark form;
    int edits = 0;
    std::size_t boxes = 0;
};

TEST_F(Soak, TwentyThousandEditsLeaveNothingBehind) {
    std::mt19937 random(7);
    // The first rounds, one per kind of paste, size every buffer.
    for (const Paste& paste : kPastes) round(random, paste);
    const std::size_t heapAfterWarmUp = testing::liveHeapBytes();

    for (int r = 4; edits < kEdits; ++r) {
        round(random, kPastes[r % 4]);
        if (HasFatalFailure()) return;
        ASSERT_LE(testing::liveHeapBytes(), heapAfterWarmUp)
            << "the heap grew between round 4 and round " << r;
    }
    EXPECT_EQ(edits, kEdits);
    EXPECT_EQ(platform.messageBoxCount, boxes);
    RecordProperty("live_heap_bytes_after_warm_up", static_cast<int>(heapAfterWarmUp));
    form.FormDestroy();
    EXPECT_EQ(form.symbol(), nullptr);
}

}  // namespace
}  // namespace vellumark
