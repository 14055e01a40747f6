/*
 * Tests that drive TFormVellumark through its event handlers against a RecordingPlatform, whose
 * fields hold the memo, clipboard, window, status and picture and whose log records, in order,
 * each call the form makes. Most tests call a handler, then check the log's exact order, the
 * status text, the message boxes and the painted picture. The picture is decoded back to text to
 * prove the symbol is right. The window's resize is routed back into FormResize, so the
 * auto-scale's own window change runs a second paint.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ExceptionGuard.hpp"
#include "QrDecoder.hpp"
#include "RecordingPlatform.hpp"
#include "Unit1.hpp"
#include "vellumark/StatusText.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

using testing::RecordingPlatform;

// Each test gets a fresh platform and a form bound to it; platform is declared first, so it is
// constructed before the form that takes it.
class Form : public ::testing::Test {
protected:
    // Any window bounds the form sets re-enter FormResize, which is why a first change logs
    // setPictureBounds and pictureChanged twice.
    Form() { platform.onResize = [this] { form.FormResize(); }; }

    // The user edits the memo: the front end then raises the change.
    void type(const std::u16string& text) {
        // The memo is set before Memo1Change because the handler reads the text back from the
        // platform.
        platform.memo = text;
        form.Memo1Change();
    }

    // True when every pixel is the light colour, which is how an empty or failed text is painted;
    // all_of is also true on no pixels at all.
    bool pictureIsWhite() const {
        const auto& pixels = platform.picture.pixels();
        return std::all_of(pixels.begin(), pixels.end(),
                           [](std::uint32_t p) { return p == kLightPixel; });
    }

    // Reads the symbol back from the picture as last painted, so a test checks what was drawn, not
    // only what the form holds.
    std::optional<std::string> decodedPicture() {
        return testing::decodeQr(platform.picture.view(), 40);
    }

    RecordingPlatform platform;
    TFormVellumark form{platform};
};

// 2332 UTF-16 code units, a text these tests expect the encoder to reject: no symbol, a white
// picture and the error box.
std::u16string tooLongText() { return std::u16string(2332, u'z'); }

// With no clipboard text the start only moves the caret: the log holds that one call.
TEST_F(Form, StartsWithThePromptWhenTheClipboardHasNoText) {
    form.FormCreate();
    EXPECT_EQ(platform.status, u"Type text");
    EXPECT_EQ(platform.memo, u"");
    EXPECT_FALSE(form.symbol());
    EXPECT_EQ(platform.log, (std::vector<std::string>{"moveMemoCaretToEnd"}))
        << "no change, no auto-scale, no paint";
}

TEST_F(Form, StartEncodesTheClipboardTextUpToItsFirstNul) {
    // Ten code units with the NUL at index 5, so the memo gets the five before it, "hello".
    platform.clipboard = std::u16string(u"hello\0tail", 10);
    // From a 496 × 473 window the auto-scale sets 704,264 512x512 once.
    platform.window = {0, 0, 496, 473};
    form.FormCreate();
    EXPECT_EQ(platform.memo, u"hello");
    EXPECT_EQ(platform.log.back(), "moveMemoCaretToEnd") << "caret set after the change";
    EXPECT_EQ(platform.count("setWindowBounds 704,264 512x512"), 1) << "auto-scaled";
    EXPECT_EQ(platform.status, u"Symbols: 5, image width: " +
                                   decimal(platform.picturePlace.width));
    EXPECT_EQ(decodedPicture(), "hello");
}

// The clipboard's text is handed over as it stands; a NUL ends it, wherever
// it comes, as the terminator of a Windows block does (with whatever follows
// it in the block).
TEST(NulForm, TheClipboardTextEndsAtItsFirstNul) {
    // Each row gives the clipboard's raw units and the memo text expected once the first NUL cuts
    // it.
    const struct {
        const char* name;
        std::u16string offered;
        std::u16string memo;
    } rows[] = {
        {"no NUL", u"plain", u"plain"},
        {"terminated", std::u16string(u"block\0", 6), u"block"},
        {"terminator and padding", std::u16string(u"pad\0\0x\0", 7), u"pad"},
        {"two NULs", std::u16string(u"a\0b\0c", 5), u"a"},
        {"line breaks before it", std::u16string(u"one\r\ntwo\0three", 13), u"one\r\ntwo"},
        {"NUL first", std::u16string(u"\0hidden", 7), u""},
    };
    // A new platform and form per row, so logs and counts never carry over between rows.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPlatform platform;
        platform.clipboard = row.offered;
        TFormVellumark form(platform);
        form.FormCreate();
        EXPECT_EQ(platform.memo, row.memo);
        // Nothing before the NUL is no text: no change, and the prompt stays.
        EXPECT_EQ(platform.count("setMemoText"), row.memo.empty() ? 0 : 1);
        // For "two NULs" the memo is "a", so the status is "Symbols: 1, image width: " followed by
        // the painted width.
        const std::u16string counted =
            u"Symbols: " + decimal(static_cast<std::int64_t>(row.memo.size())) + u", image width: " +
            decimal(platform.picturePlace.width);
        EXPECT_EQ(platform.status, row.memo.empty() ? u"Type text" : counted);
    }
}

// Compares two runs: one with the text on the clipboard at the start, one taking it later; their
// logs and status must match exactly.
TEST_F(Form, ClipboardTextTakenAfterTheStartHasTheEffectsOfTheStart) {
    // Fifteen units: the ten of "late\r\ntext", a NUL, then "tail", which is dropped.
    const std::u16string offered(u"late\r\ntext\0tail", 15);
    RecordingPlatform atStart;
    atStart.clipboard = offered;
    TFormVellumark started(atStart);
    // Wired after construction so this second form's auto-scale resize also repaints, as the
    // fixture's does.
    atStart.onResize = [&] { started.FormResize(); };
    started.FormCreate();

    // The log is cleared after the start, so only TakeClipboardText's calls are compared.
    form.FormCreate();  // the clipboard offers nothing yet
    platform.log.clear();
    platform.clipboard = offered;
    form.TakeClipboardText();
    EXPECT_EQ(platform.log, atStart.log) << "memo, change, auto-scale, paint, caret: in that order";
    EXPECT_EQ(platform.memo, u"late\r\ntext");
    EXPECT_EQ(platform.status, atStart.status);
    EXPECT_EQ(decodedPicture(), "late\r\ntext");

    // The memo holds that text now: taking it again is no change.
    platform.log.clear();
    // The memo already equals the clipboard's text, so only the caret moves.
    form.TakeClipboardText();
    EXPECT_EQ(platform.log, (std::vector<std::string>{"moveMemoCaretToEnd"}));
}

TEST_F(Form, TakingTheTextTheMemoHoldsIsNoChangeWhateverItsLineBreaks) {
    // A memo gives its line breaks back as CR LF; a clipboard may give LF.
    form.FormCreate();
    // LF, CR LF and CR endings all count as the memo's CR LF text, so each take logs just the
    // caret move.
    for (const std::u16string clipboard : {u"one\ntwo\n", u"one\r\ntwo\r\n", u"one\rtwo\r"}) {
        platform.memo = u"one\r\ntwo\r\n";
        platform.clipboard = clipboard;
        platform.log.clear();
        form.TakeClipboardText();
        EXPECT_EQ(platform.log, (std::vector<std::string>{"moveMemoCaretToEnd"}));
    }
    // The extra blank line makes a different text, which is taken and kept with its LF endings as
    // given.
    platform.clipboard = u"one\n\ntwo\n";
    form.TakeClipboardText();
    EXPECT_EQ(platform.memo, u"one\n\ntwo\n") << "another text is taken";
}

// 0x0419 as the platform's language picks the Russian texts for status, help and names.
TEST(RussianForm, RussianUserGetsRussianTexts) {
    RecordingPlatform platform;
    platform.languageId = 0x0419;
    TFormVellumark form(platform);
    form.FormCreate();
    EXPECT_EQ(platform.status, u"Введите текст");
    platform.memo = u"Привет";
    form.Memo1Change();
    // 44 code units: the Russian count prefix up to the width, which depends on the window.
    EXPECT_EQ(platform.status.substr(0, 44), u"Количество символов: 6, ширина изображения: ");
    std::uint16_t f1 = kVkF1;
    form.FormKeyDown(f1, {});
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, helpText(kLangRussian));
    EXPECT_EQ(platform.messageBoxes[0].caption, u"Vellumark");
}

// What a screen reader gets: names at the start, and a description and a
// summary of every painting in the user's language, with the symbol's version and size and the
// picture's width as painted (the noun forms are core's, tested there).
TEST(AccessibleForm, NamesAndDescriptionsFollowThePicture) {
    // The same checks run once as an English user and once as a Russian one.
    for (const std::int32_t languageId : {0x0409, 0x0419}) {
        const bool russian = languageId == 0x0419;
        SCOPED_TRACE(russian ? "Russian" : "English");
        RecordingPlatform platform;
        platform.languageId = languageId;
        TFormVellumark form(platform);
        platform.onResize = [&] { form.FormResize(); };
        form.FormCreate();
        EXPECT_EQ(platform.memoName, russian ? u"Текст" : u"Text");
        EXPECT_EQ(platform.pictureName, russian ? u"QR-код" : u"QR code");

        // The latest description must begin with the version and modules, then the painted width
        // and the pixel noun; rfind at position 0 is a starts-with test.
        const auto describes = [&](const std::u16string& versionAndModules) {
            const std::u16string expected = versionAndModules + decimal(platform.picturePlace.width) +
                                            (russian ? u" пиксел" : u" pixel");
            return platform.descriptionHistory.back().rfind(expected, 0) == 0;
        };
        platform.memo = u"hello";
        form.Memo1Change();
        EXPECT_TRUE(describes(russian ? u"Версия 1, 21 × 21 модуль, " : u"Version 1, 21 × 21 modules, "))
            << toUtf8(platform.descriptionHistory.back());
        // 100 bytes need a version 6 symbol, 41 modules a side.
        platform.memo = std::u16string(100, u'x');  // bytes: version 6
        form.Memo1Change();
        EXPECT_TRUE(describes(russian ? u"Версия 6, 41 × 41 модуль, " : u"Version 6, 41 × 41 modules, "))
            << toUtf8(platform.descriptionHistory.back());
        const std::size_t descriptions = platform.descriptionHistory.size();
        // A 40-pixel wider window, resized by hand, must add one description, so each paint is
        // described, not only each text change.
        platform.window.width += 40;
        platform.onResize();
        EXPECT_EQ(platform.descriptionHistory.size(), descriptions + 1) << "each painting";

        EXPECT_EQ(platform.summaryHistory.size(), platform.descriptionHistory.size())
            << "a summary at each painting";
        // The summary is the count followed by the description, e.g. "Symbols: 100. Version 6, …".
        EXPECT_EQ(platform.summaryHistory.back(),
                  (russian ? u"Количество символов: 100. " : u"Symbols: 100. ") +
                      platform.descriptionHistory.back());

        // An empty text gives the no-symbol description and the prompt as the summary.
        platform.memo = u"";
        form.Memo1Change();
        EXPECT_EQ(platform.descriptionHistory.back(), noSymbolDescription(form.languageId()));
        EXPECT_EQ(platform.summaryHistory.back(), promptText(form.languageId()));
        // A rejected text also leaves the no-symbol description, but its summary is the count
        // alone with a full stop.
        platform.memo = std::u16string(2332, u'z');
        form.Memo1Change();
        EXPECT_EQ(platform.descriptionHistory.back(), noSymbolDescription(form.languageId()))
            << "a text that failed leaves a blank picture";
        EXPECT_EQ(platform.summaryHistory.back(),
                  russian ? u"Количество символов: 2332." : u"Symbols: 2332.")
            << "the count alone: the error box says that there is no symbol";
    }
}

// The first text that encodes sets the bottom panel and window, then paints twice: once from the
// resize and once for the change.
TEST_F(Form, FirstChangeAutoScalesOnceBeforePainting) {
    form.FormCreate();
    platform.log.clear();
    type(u"a");
    // One character gives the smallest symbol, 21 modules a side.
    EXPECT_EQ(form.symbol()->getSize(), 21);
    EXPECT_EQ(platform.log, (std::vector<std::string>{
                                "setBottomPanelHeight 230", "setWindowBounds 704,264 512x512",
                                "setPictureBounds", "pictureChanged",  // the resize repaints
                                "setPictureBounds", "pictureChanged"}));
    type(u"ab");
    // Later changes never auto-scale again, even when the symbol grows.
    type(std::u16string(100, u'x'));  // a larger symbol: still no auto-scale
    EXPECT_EQ(platform.count("setWindowBounds"), 1);
    EXPECT_EQ(decodedPicture(), std::string(100, 'x'));
}

// A failed first change does not use up the auto-scale; the first success after it does.
TEST_F(Form, FailedFirstChangeLeavesTheAutoScaleToTheNextSuccess) {
    form.FormCreate();
    type(tooLongText());
    EXPECT_EQ(platform.count("setWindowBounds"), 0);
    type(u"ok");
    EXPECT_EQ(platform.count("setWindowBounds"), 1);
    type(u"ok!");
    EXPECT_EQ(platform.count("setWindowBounds"), 1);
}

// A rejected text after a good one drops the symbol, paints white, and only then shows the box;
// nothing is logged after it.
TEST_F(Form, EncodingErrorShowsOneBoxAfterAWhitePictureAndStopsThere) {
    form.FormCreate();
    type(u"abc");
    platform.log.clear();
    type(tooLongText());
    EXPECT_FALSE(form.symbol());
    EXPECT_EQ(platform.status, u"Symbols: 2332, image width: ") << "no width behind the prefix";
    EXPECT_TRUE(pictureIsWhite());
    EXPECT_EQ(platform.log,
              (std::vector<std::string>{"setPictureBounds", "pictureChanged", "showMessageBox"}));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, errorText(0x09));
    EXPECT_EQ(platform.messageBoxes[0].caption, u"Vellumark");
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Error);
    // 0x10 is MessageBoxW's error icon flag.
    EXPECT_EQ(static_cast<unsigned>(platform.messageBoxes[0].icon), 0x10u);
}

// The rejected clipboard text is still put in the memo; one box, a white picture, and the caret
// move comes last.
TEST_F(Form, TooLongClipboardTextStaysInTheMemoWithAWhitePicture) {
    platform.clipboard = tooLongText();
    form.FormCreate();
    EXPECT_EQ(platform.memo, tooLongText());
    EXPECT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_TRUE(pictureIsWhite());
    EXPECT_EQ(platform.log.back(), "moveMemoCaretToEnd");
}

// Emptying the memo frees the symbol and brings the prompt back.
TEST_F(Form, EmptyTextDropsTheSymbolAndShowsThePrompt) {
    form.FormCreate();
    type(u"a");
    type(u"");
    EXPECT_FALSE(form.symbol());
    EXPECT_EQ(platform.status, u"Type text");
    EXPECT_TRUE(pictureIsWhite());
}

// The count is in UTF-16 code units: "ab\r\ncd" is 6.
TEST_F(Form, CountsEveryUtf16CodeUnit) {
    form.FormCreate();
    type(u"ab\r\ncd");
    EXPECT_EQ(platform.status.substr(0, 25), u"Symbols: 6, image width: ");
    EXPECT_EQ(decodedPicture(), "ab\r\ncd");
    // U+1F600 is a surrogate pair, so it counts 2.
    type(u"\U0001F600");
    EXPECT_EQ(platform.status.substr(0, 25), u"Symbols: 2, image width: ");
    // A lone low surrogate counts 1 and is encoded as EF BF BD, the UTF-8 bytes of U+FFFD.
    type(std::u16string(1, char16_t(0xDC00)));
    EXPECT_EQ(platform.status.substr(0, 25), u"Symbols: 1, image width: ");
    EXPECT_EQ(decodedPicture(), "\xEF\xBF\xBD");
}

// Each resize rewrites the status with the new width behind the same prefix.
TEST_F(Form, WidthFollowsThePrefixAndEachResizeReplacesIt) {
    form.FormCreate();
    type(u"hello");  // auto-scaled to 512 x 512 with a 230-pixel bottom panel
    EXPECT_EQ(platform.status, u"Symbols: 5, image width: 267");  // panel 512 x 282
    platform.window = {0, 0, 800, 900};
    form.FormResize();
    EXPECT_EQ(platform.status, u"Symbols: 5, image width: 636");  // panel 800 x 670
    // The picture is centred in the 800 × 670 panel: (800 − 636) / 2 = 82 and (670 − 636) / 2 =
    // 17.
    EXPECT_EQ(platform.picturePlace, (Bounds{82, 17, 636, 636}));
}

// With no symbol, a resize leaves the status as it was, the prompt or the count with no width.
TEST_F(Form, ResizeWithNoSymbolKeepsTheStatus) {
    form.FormCreate();
    form.FormResize();
    EXPECT_EQ(platform.status, u"Type text");
    type(tooLongText());
    form.FormResize();
    EXPECT_EQ(platform.status, u"Symbols: 2332, image width: ");
    EXPECT_TRUE(pictureIsWhite());
}

// A click with no symbol makes no platform call at all.
TEST_F(Form, ClickWithoutSymbolChangesNothing) {
    form.FormCreate();
    platform.log.clear();
    form.ImageQRClick();
    EXPECT_TRUE(platform.log.empty());
}

// The bottom panel, changed to 100, is set back to 230, and the window is set to the bounds it
// already has, so no resize or repaint follows.
TEST_F(Form, ClickWithTheComputedBoundsOnlySetsTheBottomPanel) {
    form.FormCreate();
    type(u"a");
    platform.bottomPanel = 100;
    platform.log.clear();
    form.ImageQRClick();
    EXPECT_EQ(platform.log, (std::vector<std::string>{"setBottomPanelHeight 230",
                                                      "setWindowBounds 704,264 512x512"}))
        << "same size: no resize, no repaint";
}

// Escape and F1 act whatever modifier flags come with them, and the key code is left as it was.
TEST_F(Form, EscClosesAndF1ShowsHelpWhateverTheModifiers) {
    form.FormCreate();
    std::uint16_t escape = kVkEscape;
    form.FormKeyDown(escape, {true, false, false});
    EXPECT_TRUE(platform.closed);
    EXPECT_EQ(escape, kVkEscape) << "the key goes on unchanged";

    std::uint16_t f1 = kVkF1;
    form.FormKeyDown(f1, {false, true, false});
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, helpText(0x09));
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Information);
    // 0x40 is MessageBoxW's information icon flag.
    EXPECT_EQ(static_cast<unsigned>(platform.messageBoxes[0].icon), 0x40u);

    platform.log.clear();
    // Other keys, including 113 (F2) and 13 (Enter) as virtual-key codes, make no call.
    for (std::uint16_t key : {std::uint16_t('A'), std::uint16_t(113), std::uint16_t(13)})
        form.FormKeyDown(key, {});
    EXPECT_TRUE(platform.log.empty());
}

// With no symbol the copy is a white square as wide as the picture's place, with no modules.
TEST_F(Form, CopyHandsOverThePictureAsLastPainted) {
    form.FormCreate();
    form.FormResize();
    form.pu_copyClick();
    EXPECT_EQ(platform.clipboardPictureSide, platform.picturePlace.width);
    EXPECT_TRUE(std::all_of(platform.clipboardPicture.begin(), platform.clipboardPicture.end(),
                            [](std::uint32_t p) { return p == kLightPixel; }));
    EXPECT_EQ(platform.clipboardModules.size(), 0) << "no symbol: no modules for the vector";
    type(u"copy me");
    form.pu_copyClick();
    // After typing, the copied pixels are the painted ones, bit for bit.
    EXPECT_EQ(platform.clipboardPicture, platform.picture.pixels());
    EXPECT_EQ(decodedPicture(), "copy me");
    // The vector drawing gets the very modules that were painted.
    const ModuleGrid painted(*form.symbol());
    ASSERT_EQ(platform.clipboardModules.size(), painted.size());
    for (int y = 0; y < painted.size(); ++y)
        for (int x = 0; x < painted.size(); ++x)
            ASSERT_EQ(platform.clipboardModules.dark(x, y), painted.dark(x, y));
}

// Copy's outcome is said in the user's language: after the copy, or after
// the standard box of a clipboard that failed, which stays as it was.
TEST(CopyForm, CopyIsAnnouncedAfterItsOutcome) {
    // Each row gives a language, whether the clipboard fails, and the exact log expected.
    const struct {
        const char* name;
        std::int32_t languageId;
        bool fails;
        std::vector<std::string> log;
    } rows[] = {
        {"English, copied", 0x0409, false,
         {"copyPictureToClipboard", "announce Picture copied to the clipboard."}},
        {"Russian, copied", 0x0419, false,
         {"copyPictureToClipboard", "announce Изображение скопировано в буфер обмена."}},
        {"English, failed", 0x0409, true,
         {"copyPictureToClipboard", "showMessageBox", "announce The picture could not be copied."}},
        {"Russian, failed", 0x0419, true,
         {"copyPictureToClipboard", "showMessageBox", "announce Не удалось скопировать изображение."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPlatform platform;
        platform.languageId = row.languageId;
        platform.copyFails = row.fails;
        TFormVellumark form(platform);
        form.FormCreate();
        platform.memo = u"copy me";
        form.Memo1Change();
        platform.log.clear();
        // runGuarded returns true: a failed copy is reported inside the form, not thrown out to
        // the guard.
        EXPECT_TRUE(runGuarded(platform, [&] { form.pu_copyClick(); }))
            << "the failure is the form's, reported once";
        EXPECT_EQ(platform.log, row.log);
        if (row.fails) {
            ASSERT_EQ(platform.messageBoxes.size(), 1u);
            // The exception's message gets a full stop added.
            EXPECT_EQ(platform.messageBoxes[0].text, u"Cannot open clipboard: Access is denied.");
            EXPECT_EQ(platform.messageBoxes[0].caption, u"Vellumark");
            EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Error);
        } else {
            EXPECT_TRUE(platform.messageBoxes.empty());
        }
    }
}

// However the menu closes, the reader is told where the focus is, and
// nothing else happens: a chosen command is the command's own.
TEST_F(Form, ClosingTheMenuTellsWhereTheFocusIsAndNothingElse) {
    // Closing the popup menu only presents the focus: no status change, summary, box or close.
    form.FormCreate();
    type(u"menu");
    const std::u16string status = platform.status;
    const std::size_t summaries = platform.summaryHistory.size();
    platform.log.clear();
    form.PopupMenu1Close();
    EXPECT_EQ(platform.log, std::vector<std::string>{"presentFocus"});
    EXPECT_EQ(platform.status, status);
    EXPECT_EQ(platform.summaryHistory.size(), summaries) << "no summary said over it";
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_FALSE(platform.closed);
}

// A drag hands over the symbol's modules and makes no other call.
TEST_F(Form, DragCarriesThePaintedModulesAndDoesNothingElse) {
    form.FormCreate();
    type(u"drag me");
    platform.log.clear();
    form.ImageQRStartDrag();
    EXPECT_EQ(platform.log, std::vector<std::string>{"dragPicture"}) << "no auto-scale, no repaint";
    ASSERT_EQ(platform.draggedModules.size(), form.symbol()->getSize());
    // The top-left module of a QR symbol is dark, part of a finder pattern.
    EXPECT_TRUE(platform.draggedModules.dark(0, 0)) << "the finder's corner";
}

// A failing clipboard throws out of FormCreate, so runGuarded returns false and the rest of the
// start, the caret move included, is skipped.
TEST_F(Form, ClipboardThatCannotBeOpenedGivesTheStandardBoxAndAnEmptyMemo) {
    platform.clipboardFails = true;
    EXPECT_FALSE(runGuarded(platform, [&] { form.FormCreate(); }));
    EXPECT_EQ(platform.memo, u"");
    EXPECT_EQ(platform.status, u"Type text");
    EXPECT_EQ(platform.count("moveMemoCaretToEnd"), 0) << "the rest of the start is skipped";
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, u"Cannot open clipboard: Access is denied.");
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Error);
    // The form still encodes typed text after that failed start.
    type(u"still works");
    EXPECT_EQ(decodedPicture(), "still works");
}

// FormDestroy drops the symbol, so symbol() is empty after it.
TEST_F(Form, DestroyFreesTheSymbol) {
    form.FormCreate();
    type(u"a");
    form.FormDestroy();
    EXPECT_FALSE(form.symbol());
}

// runGuarded is true when nothing throws and false otherwise; each failure gives one error box
// with the product's name as caption.
TEST(ExceptionGuard, AnyExceptionReachesTheStandardBox) {
    RecordingPlatform platform;
    EXPECT_TRUE(runGuarded(platform, [] {}));
    EXPECT_FALSE(runGuarded(platform, [] { throw std::runtime_error("Disk full"); }));
    EXPECT_FALSE(runGuarded(platform, [] { throw std::runtime_error("Ends in a dot."); }));
    EXPECT_FALSE(runGuarded(platform, [] { throw std::runtime_error("Ends in a space "); }));
    EXPECT_FALSE(runGuarded(platform, [] { throw 42; }));
    ASSERT_EQ(platform.messageBoxes.size(), 4u);
    // A message gets a full stop unless it already ends in a full stop or a space.
    EXPECT_EQ(platform.messageBoxes[0].text, u"Disk full.");
    EXPECT_EQ(platform.messageBoxes[1].text, u"Ends in a dot.");
    EXPECT_EQ(platform.messageBoxes[2].text, u"Ends in a space ") << "' ' sorts below '.'";
    // An exception that is not a std::exception gives an empty box text.
    EXPECT_EQ(platform.messageBoxes[3].text, u"");
    for (const auto& box : platform.messageBoxes) {
        EXPECT_EQ(box.caption, u"Vellumark");
        EXPECT_EQ(box.icon, MessageIcon::Error);
    }
}

}  // namespace
}  // namespace vellumark
