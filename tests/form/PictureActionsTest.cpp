#include <gtest/gtest.h>

#include "PictureActions.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

std::string joined(const std::vector<std::u16string>& keys) {
    std::string all;
    for (const auto& key : keys) all += (all.empty() ? "" : ";") + toUtf8(key);
    return all;
}

// What a screen reader lists for the picture in each language: the actions'
// names, what they do, and their keys, each key list in that language alone.
TEST(PictureActions, NamesDescriptionsAndKeysInTheUsersLanguage) {
    const struct {
        std::int32_t langId;
        const char* autoScale[3];  // name, description, keys
        const char* copy[3];
    } rows[] = {
        {0x09,
         {"Auto-scale", "Sizes the window to the QR code", "Enter;Space"},
         {"Copy", "Copies the picture to the clipboard", "Ctrl+C"}},
        {0x19,
         {"Автомасштаб", "Подгоняет размер окна под QR-код", "Ввод;Пробел"},
         {"Copy", "Копирует изображение в буфер обмена", "Ctrl+C"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.langId);
        const std::vector<PictureAction> actions = pictureActions(row.langId);
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].does, PictureKeyAction::Click) << "auto-scale first, the default";
        EXPECT_EQ(actions[1].does, PictureKeyAction::Copy);
        for (int i = 0; i < 2; ++i) {
            const char* const* expected = i == 0 ? row.autoScale : row.copy;
            EXPECT_EQ(toUtf8(actions[i].name), expected[0]);
            EXPECT_EQ(toUtf8(actions[i].description), expected[1]);
            EXPECT_EQ(joined(actions[i].keys), expected[2]);
        }
    }
}

// The keys listed are the very keys that do the action on the picture.
TEST(PictureActions, EachListedKeyDoesItsAction) {
    for (const std::int32_t langId : {0x09, 0x19})
        for (const PictureAction& action : pictureActions(langId)) {
            ASSERT_EQ(action.chords.size(), action.keys.size());
            for (std::size_t i = 0; i < action.chords.size(); ++i)
                EXPECT_EQ(pictureKeyAction(action.chords[i].key, action.chords[i].shift), action.does)
                    << toUtf8(action.keys[i]);
        }
}

}  // namespace
}  // namespace vellumark
