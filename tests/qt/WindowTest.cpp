// The main window on the offscreen platform, driven through its real
// controls: typing, the status bar, the picture, keys, the menu and Copy.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "MemoEdit.hpp"
#include "PictureView.hpp"
#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::testing {
namespace {

// The fields are copied one to one without scaling, which matches widget geometry only at a device
// pixel ratio of 1.
QRect logical(const Bounds& b) { return {b.left, b.top, b.width, b.height}; }

class Window : public ::testing::Test {
protected:
    // The driver is declared before the reference so that it is built first. Without clipboard
    // text, each test starts shown, at the design size and with the prompt.
    WindowDriver driver{std::nullopt};
    QtFormWindow& window = driver.window();
};

TEST_F(Window, HasTheLayoutOfTheForm) {
    EXPECT_EQ(window.windowTitle(), "Vellumark");
    // The minimum counts the frame; 496 wide is asked for, but the minimum
    // of 512, applied before the frame is known, raises it.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    // The frame margins are the differences between frameGeometry and geometry on each side. The
    // minimum plus these margins must be 512 x 300.
    EXPECT_EQ(window.minimumSize().grownBy(frame), QSize(512, 300));
    EXPECT_EQ(window.size(), QSize(512, 473));
    // Panel2 is 230 high at the bottom, starting at 473 - 230 = 243, which leaves Panel1 the 243
    // rows above it.
    EXPECT_EQ(window.panel2()->geometry(), QRect(0, 473 - 230, 512, 230));
    EXPECT_EQ(window.panel1()->geometry(), QRect(0, 0, 512, 243));
    EXPECT_EQ(window.statusBar1()->height(), 19);
    // In Panel2's coordinates the last row is 229, so the 19-high status bar covers rows 211 to
    // 229.
    EXPECT_EQ(window.statusBar1()->geometry().bottom(), 229) << "at the bottom of Panel2";
    EXPECT_EQ(window.panel1()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window.memo1()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window.memo1()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window.memo1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(window.memo1()->hasFocus());

    const QFontInfo font(window.memo1()->font());
    EXPECT_EQ(font.pixelSize(), 21);
    // Either family is accepted because the font available depends on the system.
    EXPECT_TRUE(font.family() == "Times New Roman" || font.family() == "Liberation Serif")
        << font.family().toStdString();
}

TEST_F(Window, ShowsThePromptAndAWhitePictureBeforeAnyText) {
    EXPECT_EQ(driver.status(), "Type text");
    EXPECT_EQ(logical(pictureBounds({512, 243})), window.imageQR()->geometry());
    // For the 512 x 243 top panel the picture is 230 wide, and before any text it is all white.
    EXPECT_EQ(driver.bitmap().width, 230);
    EXPECT_TRUE(allWhite(driver.bitmap()));
}

TEST_F(Window, IsCentredInTheWorkAreaWhenFirstShown) {
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    // Centring uses integer halves of the space the frame leaves in the work area.
    EXPECT_EQ(frame.left() - area.left(), (area.width() - frame.width()) / 2);
    EXPECT_EQ(frame.top() - area.top(), (area.height() - frame.height()) / 2);
}

TEST_F(Window, TypingEncodesEachChangeAndShowsTheWidth) {
    driver.type("a");
    // The first change auto-scales: a 512 x 512 window centred on 800 x 800.
    EXPECT_EQ(driver.outerBounds(), (Bounds{144, 144, 512, 512}));
    EXPECT_EQ(window.panel2()->height(), 230);
    const Bounds place = pictureBounds(window.topPanelSize());
    EXPECT_EQ(window.imageQR()->geometry(), logical(place));
    EXPECT_EQ(driver.status(), "Symbols: 1, image width: " + QString::number(place.width));
    EXPECT_EQ(decode(driver.bitmap()), "a");

    // The place computed after the first change still serves here, since typing more changes the
    // symbol but not the layout.
    driver.type("bc");
    EXPECT_EQ(driver.status(), "Symbols: 3, image width: " + QString::number(place.width));
    EXPECT_EQ(decode(driver.bitmap()), "abc");
}

TEST_F(Window, NonAsciiTextIsEncodedAsUtf8AndCountedInUtf16Units) {
    driver.type(QString::fromUtf8("Привет, 世界 😀"));
    EXPECT_EQ(driver.memo(), QString::fromUtf8("Привет, 世界 😀"));
    // The emoji is a surrogate pair: two units.
    EXPECT_TRUE(driver.status().startsWith("Symbols: 13, image width: ")) << driver.status().toStdString();
    EXPECT_EQ(decode(driver.bitmap()), "Привет, 世界 😀");
}

// The 9 counted units are a, b, CR, LF, c, d, CR, LF and e.
TEST_F(Window, LineBreaksReachTheFormAsCrLf) {
    driver.type("ab");
    driver.press(Qt::Key_Return);
    driver.type("cd");
    // Shift+Return gives the same CRLF as a plain Return.
    driver.press(Qt::Key_Return, Qt::ShiftModifier);  // a line break all the same
    driver.type("e");
    EXPECT_EQ(window.memoText(), u"ab\r\ncd\r\ne");
    EXPECT_TRUE(driver.status().startsWith("Symbols: 9, ")) << driver.status().toStdString();
    EXPECT_EQ(decode(driver.bitmap()), "ab\r\ncd\r\ne");
}

TEST_F(Window, SetMemoTextTakesCrLfAndRaisesNoChange) {
    // A lone \n becomes \r\n, an existing \r\n stays single, and U+00A0 is kept. The prompt is
    // unchanged because no handler ran.
    window.setMemoText(u"one\r\ntwo\nthree\u00a0four");
    EXPECT_EQ(window.memoText(), u"one\r\ntwo\r\nthree\u00a0four") << "no-break space kept";
    EXPECT_EQ(driver.status(), "Type text") << "no change handler ran";
}

TEST_F(Window, DeletingTheLastCharacterShowsThePromptAndBlanksThePicture) {
    driver.type("x");
    ASSERT_TRUE(decode(driver.bitmap()));
    driver.press(Qt::Key_Backspace);
    EXPECT_EQ(driver.status(), "Type text");
    EXPECT_TRUE(allWhite(driver.bitmap()));
}

TEST_F(Window, AChangeOfFormatAloneRunsNoChangeHandler) {
    driver.type("abc");
    // The status is overwritten with a marker, so the marker surviving shows that the handler did
    // not run.
    driver.window().setStatusText(u"marker");
    QTextCursor cursor = window.memo1()->textCursor();
    cursor.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);  // textChanged fires, the text stays
    EXPECT_EQ(driver.status(), "marker");
}

TEST_F(Window, ThePictureIsPaintedOneRectanglePerModuleAndShownAsPainted) {
    driver.type("Vellumark");
    const PixelView bitmap = driver.bitmap();
    const QImage reference = referencePicture(*window.form().symbol(), bitmap.width);
    // The bitmap's stride is in pixels, while QImage wants bytes per line, hence the factor of 4.
    const QImage painted(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.width,
                         bitmap.height, static_cast<qsizetype>(bitmap.stride) * 4,
                         QImage::Format_RGB32);
    EXPECT_EQ(painted, reference);

    // On screen: the bitmap at the picture's place, pixel for pixel.
    const QImage shown = driver.rendered();
    // The picture's geometry is relative to Panel1, so it is shifted by Panel1's position into
    // window coordinates before cropping the grab.
    const QRect place = window.imageQR()->geometry().translated(window.panel1()->pos());
    EXPECT_EQ(shown.copy(place.x(), place.y(), bitmap.width, bitmap.height), reference);
}

TEST_F(Window, ResizingRepaintsThePictureForTheNewPanel) {
    driver.type("resize");
    window.resize(700, 600);
    const Bounds place = pictureBounds(window.topPanelSize());
    // The bottom panel keeps its 230, so a 700 x 600 window leaves a top panel of 700 x 370.
    EXPECT_EQ(window.topPanelSize(), (Size{700, 600 - 230}));
    EXPECT_EQ(window.imageQR()->geometry(), logical(place));
    EXPECT_EQ(driver.bitmap().width, place.width);
    EXPECT_EQ(driver.status(), "Symbols: 6, image width: " + QString::number(place.width));
    EXPECT_EQ(decode(driver.bitmap()), "resize");
}

TEST_F(Window, AMoveThatKeepsTheSizeRunsNoResizeHandler) {
    driver.type("m");
    window.setStatusText(u"marker");
    const Bounds now = driver.outerBounds();
    // A move that keeps the size leaves the marker in place, showing that the resize handler,
    // which would write the status, did not run.
    window.setWindowBounds({now.left + 10, now.top + 20, now.width, now.height});
    EXPECT_EQ(driver.outerBounds(), (Bounds{now.left + 10, now.top + 20, now.width, now.height}));
    EXPECT_EQ(driver.status(), "marker");
}

TEST_F(Window, ALeftClickOnThePictureAutoScales) {
    driver.type("q");
    // The bounds and the bottom panel are first set away from the auto-scaled values, so that the
    // click visibly restores the 512 square at 144, 144 and the 230 panel.
    window.setWindowBounds({0, 0, 700, 650});
    window.setBottomPanelHeight(100);
    driver.click(Qt::LeftButton, driver.pictureCentre());
    EXPECT_EQ(driver.outerBounds(), (Bounds{144, 144, 512, 512}));
    EXPECT_EQ(window.panel2()->height(), 230);
}

// A press on the picture, then another window takes the mouse: the release
// that follows over the picture is no click, as on Win32.
TEST_F(Window, APressLostToAnotherWindowIsNoClick) {
    driver.type("q");
    window.setWindowBounds({0, 0, 700, 650});
    makeActive(window);
    const Bounds before = driver.outerBounds();
    // The mouse is pressed over the picture, then another widget is shown and activated before the
    // release, so the press and the release belong to different activations.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, driver.pictureCentre());
    QWidget other;
    other.show();
    makeActive(other);
    ASSERT_FALSE(window.isActiveWindow());
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, driver.pictureCentre());
    QApplication::processEvents();
    EXPECT_EQ(driver.outerBounds(), before) << "auto-scaled";
}

TEST_F(Window, TheMenuOpensOnThePictureOnly) {
    // The right click is tried at the point (3, 3) beside the picture and then on the memo. The
    // memo's own context menu, if one opened, is closed before the click on the picture.
    driver.click(Qt::RightButton, QPoint(3, 3));  // Panel1, beside the picture
    EXPECT_FALSE(window.popupMenu1()->isVisible());
    driver.click(Qt::RightButton, window.panel2()->geometry().center());  // the memo
    EXPECT_FALSE(window.popupMenu1()->isVisible());
    if (QWidget* memoMenu = QApplication::activePopupWidget()) memoMenu->close();

    driver.click(Qt::RightButton, driver.pictureCentre());
    ASSERT_TRUE(window.popupMenu1()->isVisible());
    ASSERT_EQ(window.popupMenu1()->actions().size(), 1);
    EXPECT_EQ(window.popupMenu1()->actions()[0]->text(), "Copy");
    window.popupMenu1()->hide();
}

TEST_F(Window, CopyPutsTheExactPixelsOnTheClipboard) {
    driver.type("copy me");
    driver.click(Qt::RightButton, driver.pictureCentre());
    QMenu* menu = window.popupMenu1();
    ASSERT_TRUE(menu->isVisible());
    // The menu item is clicked at the centre of the Copy action's geometry, as a mouse would.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(window.puCopy()).center());

    const QImage copied =
        QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, window.imageQR()->bitmap());
    EXPECT_EQ(decode(viewOf(copied)), "copy me");

    // Typing changes the picture, but the clipboard keeps the image taken at the moment of the
    // copy.
    driver.type("!");  // the clipboard keeps what was copied
    EXPECT_EQ(decode(viewOf(QApplication::clipboard()->image().convertToFormat(
                  QImage::Format_RGB32))),
              "copy me");
}

TEST_F(Window, CopyWithNoTextGivesAWhitePictureOfTheShownSize) {
    // With no text, Copy gives a white 230 x 230 image, and the clipboard holds no text
    // afterwards.
    window.puCopy()->trigger();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), QSize(230, 230));
    EXPECT_TRUE(allWhite(viewOf(copied)));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasText()) << "the clipboard was emptied";
}

// Counts the form's change handler by its one read of the memo per run.
class CountingWindow : public QtFormWindow {
public:
    using QtFormWindow::QtFormWindow;
    // Each change run reads the memo once, so counting the calls counts the runs of the change
    // handler.
    std::u16string memoText() override {
        ++changes;
        return QtFormWindow::memoText();
    }
    int changes = 0;
};

TEST(Changes, EachRealChangeRunsTheHandlerExactlyOnce) {
    CountingWindow window([](QWidget*, const MessageBoxContent&) {});
    window.show();
    MemoEdit* memo = window.memo1();
    // A typed key, a multi-line paste and an undo each count exactly once, while a caret move adds
    // nothing.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(memo, &key);
    EXPECT_EQ(window.changes, 1) << "a typed character";
    memo->insertPlainText("pasted\nlines\nhere");
    EXPECT_EQ(window.changes, 2) << "a paste of several lines";
    memo->undo();
    EXPECT_EQ(window.changes, 3) << "undo";
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(memo, &left);
    EXPECT_EQ(window.changes, 3) << "a caret move is no change";
}

struct KeyCase {
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Each key test runs under every modifier set listed in the instantiation below.
class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, EscClosesWhileTheMemoHasTheFocus) {
    WindowDriver driver(QString("text"));
    ASSERT_TRUE(driver.window().memo1()->hasFocus());
    driver.press(Qt::Key_Escape, GetParam().modifiers);
    // Esc hides the window whatever the modifiers, and no box asks first.
    EXPECT_FALSE(driver.window().isVisible());
    EXPECT_TRUE(driver.boxes().empty()) << "nothing asks";
}

TEST_P(Keys, F1ShowsTheHelpBoxAndTheMemoKeepsWorking) {
    WindowDriver driver(QString("text"));
    driver.press(Qt::Key_F1, GetParam().modifiers);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_EQ(driver.boxes()[0].text, helpText(0x09));
    EXPECT_EQ(driver.boxes()[0].caption, u"Vellumark");
    EXPECT_EQ(driver.boxes()[0].icon, MessageIcon::Information);
    // The help box is owned by the window, and the text typed afterwards lands after "text", so
    // the caret was not moved.
    EXPECT_EQ(driver.boxes()[0].owner, &driver.window());
    EXPECT_TRUE(driver.window().isVisible());
    driver.type("!");
    EXPECT_EQ(driver.memo(), "text!") << "the caret stayed at the end";
}

// Each case's name field becomes the parameter's name in the test's name.
INSTANTIATE_TEST_SUITE_P(AnyModifiers, Keys,
                         ::testing::Values(KeyCase{Qt::NoModifier, "None"},
                                           KeyCase{Qt::ShiftModifier, "Shift"},
                                           KeyCase{Qt::ControlModifier, "Control"},
                                           KeyCase{Qt::AltModifier, "Alt"},
                                           KeyCase{Qt::ShiftModifier | Qt::ControlModifier,
                                                   "ShiftControl"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBox, IsModalOwnedByTheWindowWithOneOkButtonAndPlainText) {
    QtFormWindow window;
    window.show();
    QMessageBox* seen = nullptr;
    QString text;
    // showMessageBox runs the box modally and blocks, so the zero-delay timer fires inside the
    // box's event loop. There it inspects the box and clicks its only button, which ends the loop.
    // If no modal box is found, seen stays null and the assertion after the call fails.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen) return;
        text = seen->text();
        EXPECT_EQ(seen->windowTitle(), "Vellumark");
        EXPECT_EQ(seen->icon(), QMessageBox::Critical);
        // With plain-text format the markup is shown literally, so the box's text keeps the tags
        // as given.
        EXPECT_EQ(seen->textFormat(), Qt::PlainText);
        EXPECT_EQ(seen->parentWidget(), &window);
        EXPECT_TRUE(seen->isModal());
        ASSERT_EQ(seen->buttons().size(), 1);
        EXPECT_EQ(seen->standardButton(seen->buttons()[0]), QMessageBox::Ok);
        seen->buttons()[0]->click();
    });
    window.showMessageBox({u"Error <b>not bold</b>", u"Vellumark", MessageIcon::Error});
    ASSERT_NE(seen, nullptr) << "no modal box appeared";
    EXPECT_EQ(text, "Error <b>not bold</b>");
}

}  // namespace
}  // namespace vellumark::testing
