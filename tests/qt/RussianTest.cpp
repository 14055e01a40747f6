// A Russian user (LANG=ru_RU.UTF-8): Russian texts; caption, title and the
// menu item stay as they are.
#include <gtest/gtest.h>

#include <QAction>

#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::testing {
namespace {

TEST(Russian, TheLanguageComesFromTheLocale) {
    QtFormWindow window;
    EXPECT_EQ(window.userDefaultLanguageId(), 0x0419);
    EXPECT_EQ(window.form().languageId(), kLangRussian);
}

TEST(Russian, PromptStatusAndHelpAreRussian) {
    WindowDriver driver(std::nullopt);
    EXPECT_EQ(driver.status(), QString::fromUtf8("Введите текст"));
    driver.type(QString::fromUtf8("Привет"));
    const int side = pictureBounds(driver.window().topPanelSize()).width;
    EXPECT_EQ(driver.status(),
              QString::fromUtf8("Количество символов: 6, ширина изображения: ") + QString::number(side));
    EXPECT_EQ(decode(driver.bitmap()), "Привет");

    driver.press(Qt::Key_F1);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_EQ(driver.boxes()[0].text, helpText(kLangRussian));
    EXPECT_EQ(driver.boxes()[0].caption, u"Vellumark");
    EXPECT_EQ(driver.window().windowTitle(), "Vellumark");
    EXPECT_EQ(driver.window().puCopy()->text(), "Copy");
}

TEST(Russian, TheErrorBoxIsRussian) {
    WindowDriver driver(QString(1166 * 2, QChar(0x0416)));  // 2 UTF-8 bytes each
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_EQ(driver.boxes()[0].text, errorText(kLangRussian));
    EXPECT_EQ(driver.status(), QString::fromUtf8("Количество символов: 2332, ширина изображения: "));
}

}  // namespace
}  // namespace vellumark::testing
