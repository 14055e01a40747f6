// What Qt's accessibility hands a screen reader, on the offscreen platform and
// in the language of the run (English or Russian, by the test's locale): the
// role, name and description of each control and the events of their
// changes, the picture's actions, and Copy's announcement; and the keyboard
// alone: Tab to the picture, Enter and Space, Ctrl+C, Shift+F10 and Menu, Esc
// and F1 from the picture.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "MemoEdit.hpp"
#include "FocusFrame.hpp"
#include "PictureActions.hpp"
#include "PictureView.hpp"
#include "StateAnnouncer.hpp"
#include "WindowDriver.hpp"
#include "quirks/Detection.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::testing {
namespace {

bool russian() { return qEnvironmentVariable("LANGUAGE") == "ru"; }
QString tr8(const char* english, const char* russianText) {
    return QString::fromUtf8(russian() ? russianText : english);
}

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    EXPECT_TRUE(found) << "no accessible interface";
    return found;
}

// The status bar's one text, its label's (beside it only the size grip).
QString statusTextOf(QtFormWindow& window) {
    QAccessibleInterface* status = accessible(window.statusBar1());
    QStringList texts;
    for (int i = 0; i < status->childCount(); ++i)
        if (status->child(i)->role() == QAccessible::StaticText)
            texts << status->child(i)->text(QAccessible::Name);
    EXPECT_EQ(texts.size(), 1) << texts.join('|').toStdString();
    return texts.value(0);
}

TEST(Accessibility, EachControlHasItsRoleAndName) {
    ASSERT_EQ(isRussian(QtFormWindow().form().languageId()), russian()) << "the run's language";
    WindowDriver driver(std::nullopt);
    QtFormWindow& window = driver.window();

    QAccessibleInterface* top = accessible(&window);
    EXPECT_EQ(top->role(), QAccessible::Window);
    EXPECT_EQ(top->text(QAccessible::Name), "Vellumark");

    QAccessibleInterface* memo = accessible(window.memo1());
    EXPECT_EQ(memo->role(), QAccessible::EditableText);
    EXPECT_EQ(memo->text(QAccessible::Name), tr8("Text", "Текст"));
    EXPECT_TRUE(memo->state().focused);

    QAccessibleInterface* picture = accessible(window.imageQR());
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), tr8("QR code", "QR-код"));
    EXPECT_EQ(picture->text(QAccessible::Description),
              tr8("No symbol: the picture is blank", "Кода нет: изображение пустое"));
    EXPECT_TRUE(picture->state().focusable);

    // The status bar says its text once, through its one label.
    QAccessibleInterface* status = accessible(window.statusBar1());
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), "");
    EXPECT_EQ(statusTextOf(window), tr8("Type text", "Введите текст"));
}

// (The offscreen platform has no accessibility bridge, so the change events
// are checked over AT-SPI by the end-to-end test.)
TEST(Accessibility, TypingChangesTheDescriptionAndTheStatus) {
    WindowDriver driver(std::nullopt);
    QtFormWindow& window = driver.window();
    driver.type("hello");  // version 1
    const int side = window.imageQR()->width();
    const QString description = accessible(window.imageQR())->text(QAccessible::Description);
    // (The noun forms after the width are core's, tested there.)
    EXPECT_TRUE(description.startsWith(tr8("Version 1, 21 × 21 modules, ", "Версия 1, 21 × 21 модуль, ") +
                                       QString::number(side) + tr8(" pixel", " пиксел")))
        << description.toStdString();
    EXPECT_EQ(statusTextOf(window), driver.status());
    EXPECT_TRUE(driver.status().endsWith(QString::number(side)));

    driver.type("!");
    EXPECT_TRUE(accessible(window.imageQR())->text(QAccessible::Description).startsWith(tr8("Version 1, ", "Версия 1, ")));
    EXPECT_EQ(statusTextOf(window), driver.status());
    EXPECT_TRUE(driver.status().startsWith(tr8("Symbols: 6, ", "Количество символов: 6, ")));
}

// Tab from the memo to the picture, which then shows the focus frame.
PictureView* tabToPicture(WindowDriver& driver) {
    QtFormWindow& window = driver.window();
    EXPECT_TRUE(window.memo1()->hasFocus());
    QTest::keyClick(window.memo1(), Qt::Key_Tab);
    EXPECT_TRUE(window.imageQR()->hasFocus()) << "Tab leads from the memo to the picture";
    return window.imageQR();
}

TEST(Keyboard, TabLeavesTheMemoForThePictureAndBack) {
    WindowDriver driver(QString("abc"));
    QtFormWindow& window = driver.window();
    const QImage unfocused = driver.rendered();
    PictureView* picture = tabToPicture(driver);
    EXPECT_EQ(driver.memo(), "abc") << "Tab types no tab";
    QApplication::processEvents();

    // The frame is drawn in the highlight colour around the picture, not on it.
    const QImage focused = driver.rendered();
    const QRect place = picture->geometry().translated(window.panel1()->pos());
    const int outset = kFocusGap + 1;
    const QColor highlight = window.panel1()->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(focused.pixelColor(place.center().x(), place.top() - outset), highlight);
    EXPECT_EQ(focused.pixelColor(place.left() - outset, place.center().y()), highlight);
    EXPECT_EQ(unfocused.pixelColor(place.left() - outset, place.center().y()), QColor(Qt::white));
    EXPECT_EQ(focused.copy(place), unfocused.copy(place)) << "the symbol is untouched";

    QTest::keyClick(picture, Qt::Key_Tab);
    EXPECT_TRUE(window.memo1()->hasFocus()) << "and on round to the memo";
    QTest::keyClick(window.memo1(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(picture->hasFocus()) << "Shift+Tab goes back";
}

// Only Tab and Shift+Tab leave the memo; with Ctrl or Alt held the key is
// the memo's own, AltGr (Ctrl and Alt together, as Windows counts it) too.
TEST(Keyboard, OnlyTabWithoutCtrlOrAltLeavesTheMemo) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leaves;
    } rows[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Alt+Tab", Qt::Key_Tab, Qt::AltModifier, false},
        {"AltGr+Tab", Qt::Key_Tab, Qt::GroupSwitchModifier, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WindowDriver driver(QString("abc"));
        QtFormWindow& window = driver.window();
        ASSERT_TRUE(window.memo1()->hasFocus());
        QTest::keyClick(window.memo1(), row.key, row.modifiers);
        EXPECT_EQ(window.imageQR()->hasFocus(), row.leaves);
        EXPECT_EQ(window.memo1()->hasFocus(), !row.leaves);
        if (row.leaves) {
            EXPECT_EQ(driver.memo(), "abc") << "no tab typed";
        }
    }
}

TEST(Keyboard, EnterAndSpaceOnThePictureAutoScaleAsAClickDoes) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        WindowDriver driver(QString("auto scale"));
        QtFormWindow& window = driver.window();
        const Bounds scaled = driver.outerBounds();
        window.setGeometry(20, 30, 700, 600);
        QApplication::processEvents();
        ASSERT_NE(driver.outerBounds(), scaled);
        PictureView* picture = tabToPicture(driver);
        QTest::keyClick(picture, key);
        QApplication::processEvents();
        EXPECT_EQ(driver.outerBounds(), scaled) << "key " << key;
        EXPECT_EQ(driver.memo(), "auto scale") << "the key typed nothing";
    }
}

TEST(Keyboard, CtrlCOnThePictureCopiesIt) {
    WindowDriver driver(QString("copied by its key"));
    PictureView* picture = tabToPicture(driver);
    QApplication::clipboard()->clear();
    QTest::keyClick(picture, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decode(viewOf(copied)), "copied by its key");
    EXPECT_EQ(driver.memo(), "copied by its key") << "the key typed nothing";
    QApplication::clipboard()->clear();
}

TEST(Keyboard, ShiftF10AndMenuOpenTheContextMenuWithCopyReady) {
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier},
                                         std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        WindowDriver driver(QString("copy by keys"));
        QtFormWindow& window = driver.window();
        PictureView* picture = tabToPicture(driver);
        QTest::keyClick(picture, key, modifiers);
        QMenu* menu = window.popupMenu1();
        ASSERT_TRUE(menu->isVisible()) << "key " << key;
        // Made active once the menu's window has the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->activeAction() == window.puCopy(); }, 2000));
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        const QImage copied =
            QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(decode(viewOf(copied)), "copy by keys");
        QApplication::clipboard()->clear();
    }
}

// A screen reader's actions on the picture do what the click and the menu do.
TEST(Accessibility, ThePicturesActionsAutoScaleAndCopy) {
    WindowDriver driver(QString("actions"));
    QtFormWindow& window = driver.window();
    QAccessibleActionInterface* actions = accessible(window.imageQR())->actionInterface();
    ASSERT_TRUE(actions);
    const QString autoScale = tr8("Auto-scale", "Автомасштаб");
    EXPECT_EQ(actions->actionNames().mid(0, 2), (QStringList{autoScale, "Copy"}));
    // Each with what it does and its keys, as the one list gives them.
    for (const PictureAction& action : pictureActions(window.form().languageId())) {
        const QString name = QString::fromStdU16String(action.name);
        EXPECT_EQ(actions->localizedActionDescription(name).toStdU16String(), action.description);
        QStringList keys;
        for (const std::u16string& key : action.keys) keys << QString::fromStdU16String(key);
        EXPECT_EQ(actions->keyBindingsForAction(name), keys);
    }

    const Bounds scaled = driver.outerBounds();
    window.setGeometry(20, 30, 700, 600);
    QApplication::processEvents();
    ASSERT_NE(driver.outerBounds(), scaled);
    actions->doAction(autoScale);
    QApplication::processEvents();
    EXPECT_EQ(driver.outerBounds(), scaled);

    QApplication::clipboard()->clear();
    actions->doAction("Copy");
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decode(viewOf(copied)), "actions");
    QApplication::clipboard()->clear();
}

// What a screen reader is told to say while one lives: Qt's announcement
// events, or before Qt 6.8, the hidden notification shown with the words as
// its name. Accessibility is on meanwhile, as a reader's presence turns it on.
class Listening {
public:
    Listening() : previous_(QAccessible::installUpdateHandler(&hear)) {
        said().clear();
        focused().clear();
        platformAccessibility()->setActive(true);
    }
    ~Listening() {
        platformAccessibility()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    static QPlatformAccessibility* platformAccessibility() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static QStringList& said() {
        static QStringList words;
        return words;
    }
    // The objects a reader was told have the focus, in order.
    static QObjectList& focused() {
        static QObjectList objects;
        return objects;
    }

private:
    static void hear(QAccessibleEvent* event) {
#if VELLUMARK_QT_HAS_ANNOUNCEMENTS()
        if (event->type() == QAccessible::Announcement)
            said() << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        if (event->type() == QAccessible::ObjectShow && qobject_cast<SpokenNotice*>(event->object()))
            said() << static_cast<QWidget*>(event->object())->accessibleName();
        if (event->type() == QAccessible::Focus) focused() << event->object();
    }
    QAccessible::UpdateHandler previous_;
};

// Copy, from the menu or as the picture's action, is said once each time, in
// the user's language (the state's summary may be said beside it).
TEST(Accessibility, CopyIsSaidInTheUsersLanguage) {
    const QString copied =
        QString::fromStdU16String(pictureCopiedText(russian() ? kLangRussian : 0x09));
    WindowDriver driver(QString("said"));
    QtFormWindow& window = driver.window();
    Listening listening;
    window.puCopy()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Listening::said().contains(copied); }, 2000))
        << Listening::said().join('|').toStdString();
    accessible(window.imageQR())->actionInterface()->doAction("Copy");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Listening::said().count(copied) == 2; }, 2000))
        << Listening::said().join('|').toStdString();
    QApplication::clipboard()->clear();
}

// The control that had the focus before the context menu is told to have it
// again once the menu closes, closed with Esc or by choosing Copy: the focus
// never left it, so Qt itself tells a reader nothing.
TEST(Accessibility, TheFocusIsToldAgainWhenTheMenuCloses) {
    const struct {
        const char* name;
        bool onPicture;
        bool copy;
    } rows[] = {
        {"Esc, picture", true, false},
        {"Copy, picture", true, true},
        {"Esc, memo", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WindowDriver driver(QString("hello"));
        QtFormWindow& window = driver.window();
        QWidget* control = row.onPicture ? static_cast<QWidget*>(tabToPicture(driver)) : window.memo1();
        ASSERT_TRUE(control->hasFocus());
        Listening listening;
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                window.imageQR()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(window.imageQR(), &click);
        QMenu* menu = window.popupMenu1();
        ASSERT_TRUE(menu->isVisible());
        if (row.copy) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activeAction() == window.puCopy(); }, 2000));
        }
        QApplication::processEvents();
        Listening::focused().clear();  // what opening the menu told
        QTest::keyClick(menu, row.copy ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Listening::focused().contains(control); }, 2000));
        EXPECT_TRUE(control->hasFocus());
        QApplication::clipboard()->clear();
    }
}

TEST(Keyboard, EscAndF1WorkFromThePicture) {
    WindowDriver driver(QString("keys"));
    PictureView* picture = tabToPicture(driver);
    QTest::keyClick(picture, Qt::Key_F1);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_EQ(driver.boxes()[0].text, helpText(driver.window().form().languageId()));
    QTest::keyClick(picture, Qt::Key_Escape);
    EXPECT_FALSE(driver.window().isVisible());
}

}  // namespace
}  // namespace vellumark::testing
