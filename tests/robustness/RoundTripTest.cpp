// Round trips at scale: 10,000 random texts from a fixed seed go through the
// form's change handler into a picture, and a decoder written elsewhere must
// give back exactly the text's UTF-8. Split into shards that ctest can run in
// parallel; every shard holds every alphabet and every length stratum.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HeadlessPlatform.hpp"
#include "Picture.hpp"
#include "QrDecoder.hpp"
#include "RandomTexts.hpp"
#include "ReferencePicture.hpp"
#include "Unit1.hpp"
#include "ZbarDecoder.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/SymbolPainter.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

using testing::Alphabet;
using testing::alphabetName;
using testing::HeadlessPlatform;
using testing::kAlphabetCount;
using testing::RandomTexts;

constexpr std::uint32_t kSeed = 20261215;
constexpr int kShards = 10;
constexpr int kStrataPerShard = 200;  // texts per alphabet and shard
constexpr int kZbarEvery = 50;        // every 50th text also goes to zbar: 200 in all

// The smallest square panel whose picture is side pixels wide.
Size panelFor(int side) {
    int m = static_cast<int>(side / kPictureShare);
    while (pictureBounds({m, m}).width < side) ++m;
    return {m, m};
}

// Sides of one, two and three whole pixels per module, and sides between three
// and four pixels per module where module widths differ by one pixel (just
// above two, neither decoder reads many symbols: the sampling grid drifts off
// the few wider modules). zbar reads no symbol of one pixel per module, so the
// texts that go to it get three or four.
int sideFor(int textIndex, int modules) {
    if (textIndex % kZbarEvery == 0) return (3 + textIndex / kZbarEvery % 2) * modules;
    switch (textIndex % 4) {
        case 0: return modules;
        case 1: return 2 * modules;
        case 2: return 3 * modules;
        default: return 3 * modules + 1 + textIndex / 4 % (modules - 1);
    }
}

// A quiet zone of four modules.
int marginFor(int side, int modules) { return 4 * (side / modules + 1); }

// For a picture zxing-cpp did not read: its pixels are those of one rectangle
// per module, zbar reads it, and zxing-cpp reads the same symbol at three
// whole pixels per module.
bool readsAnotherWay(const qrcodegen::QrCode& symbol, const PixelView& picture,
                     const std::string& utf8) {
    const std::vector<std::uint32_t> pixels(picture.pixels,
                                            picture.pixels + picture.width * picture.height);
    if (pixels != testing::referencePixels(symbol, picture.width)) return false;
    if (testing::decodeQrWithZbar(picture, marginFor(picture.width, symbol.getSize())) != utf8)
        return false;
    testing::Picture even(3 * symbol.getSize());
    paintSymbol(symbol, even.view());
    return testing::decodeQr(even.view(), marginFor(even.view().width, symbol.getSize())) == utf8;
}

std::string describe(Alphabet alphabet, const std::u16string& text, int version, int side) {
    return std::string(alphabetName(alphabet)) + " text of " + std::to_string(text.size()) +
           " code units, version " + std::to_string(version) + ", " + std::to_string(side) + " px";
}

class RoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(RoundTrip, EveryTextComesBackFromItsPicture) {
    const int shard = GetParam();
    RandomTexts texts(kSeed + shard);
    HeadlessPlatform platform;
    TFormVellumark form(platform);
    form.FormCreate();

    std::set<int> versions[kAlphabetCount];
    int failures = 0;
    int unevenMisses = 0;
    int zbarReads = 0;
    for (int stratum = 0; stratum < kStrataPerShard && failures < 5; ++stratum) {
        for (int a = 0; a < kAlphabetCount; ++a) {
            const int index = (shard * kStrataPerShard + stratum) * kAlphabetCount + a;
            const Alphabet alphabet = static_cast<Alphabet>(a);
            platform.memo = texts.text(alphabet, stratum, kStrataPerShard);
            // Encode once to learn the size, then paint at the side chosen for it.
            platform.topPanel = {0, 0};
            form.Memo1Change();
            ASSERT_TRUE(form.symbol()) << alphabetName(alphabet) << " text of "
                                       << platform.memo.size() << " code units did not encode";
            const int modules = form.symbol()->getSize();
            const int version = form.symbol()->getVersion();
            versions[a].insert(version);
            const int side = sideFor(index, modules);
            platform.topPanel = panelFor(side);
            form.FormResize();
            ASSERT_EQ(platform.picturePlace.width, side);

            const std::string utf8 = toUtf8(platform.memo);
            const std::string what = describe(alphabet, platform.memo, version, side);
            const PixelView picture = platform.pictureView();
            const int margin = marginFor(side, modules);
            bool ok = testing::decodeQr(picture, margin) == utf8;
            if (!ok && side % modules != 0) {
                // zxing-cpp misses some large symbols whose modules differ in
                // width: prove these pixels exact and readable otherwise.
                ++unevenMisses;
                ok = readsAnotherWay(*form.symbol(), picture, utf8);
            }
            EXPECT_TRUE(ok) << "zxing-cpp: " << what;
            if (index % kZbarEvery == 0) {
                const bool zbarOk = testing::decodeQrWithZbar(picture, margin) == utf8;
                EXPECT_TRUE(zbarOk) << "zbar: " << what;
                ok = ok && zbarOk;
                ++zbarReads;
            }
            failures += !ok;
        }
    }
    EXPECT_EQ(platform.messageBoxCount, 0u);
    EXPECT_EQ(zbarReads, kStrataPerShard * kAlphabetCount / kZbarEvery);
    RecordProperty("zxing_misses_at_uneven_sides", unevenMisses);
    for (int a = 0; a < kAlphabetCount; ++a)
        EXPECT_EQ(versions[a].size(), 40u)
            << alphabetName(static_cast<Alphabet>(a)) << " texts miss some versions";
}

INSTANTIATE_TEST_SUITE_P(Shards, RoundTrip, ::testing::Range(0, kShards));

}  // namespace
}  // namespace vellumark
