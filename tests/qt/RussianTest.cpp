// A Russian user (LANG=ru_RU.UTF-8): Russian texts; caption, title and the
// menu item stay as they are.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "MemoEdit.hpp"
#include "QtMessageBox.hpp"
#include "QtTranslations.hpp"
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

TEST(Russian, QtsOwnTextsAreRussianAndItsOkButtonReadsAsOnWindows) {
    ASSERT_TRUE(installQtTranslations()) << "Qt's Russian translation (qt6-translations-l10n)";
    QString button;
    // The real box is modal: read it from inside its own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        button = box->button(QMessageBox::Ok)->text();
        box->accept();
    });
    QTimer watchdog;  // a box that never shows must not hang the test
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    watchdog.start(10000);
    showQtMessageBox(nullptr, encodingErrorBox(kLangRussian));
    EXPECT_EQ(button, QString::fromUtf8("ОК"));

    // The rest of Qt's texts come from its own catalogue: the memo's menu.
    WindowDriver driver(std::nullopt);
    std::unique_ptr<QMenu> menu(driver.window().memo1()->createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions()) items << action->text().section('\t', 0, 0);
    EXPECT_TRUE(items.contains(QString::fromUtf8("&Копировать"))) << items.join('|').toStdString();
}

}  // namespace
}  // namespace vellumark::testing
