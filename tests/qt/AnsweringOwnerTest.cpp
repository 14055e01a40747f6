// The bounded question to the X clipboard's owner, against owners that do
// answer (xclip, on a virtual X display of the test's own, Qt's xcb
// platform): each is taken for an answering one, the question leaves the
// owner able to serve the next request, and Qt's read then gets the whole
// text. A 16 MiB text goes by INCR, in pieces, which the question must take
// to their end: xclip serves one requestor at a time and would otherwise wait
// for the question's window for good.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "QtClipboard.hpp"
#include "quirks/X11ClipboardOwner.hpp"

namespace vellumark::testing {
namespace {

struct Owner {
    const char* name;
    qsizetype textSize;  // characters of text offered; 0 for the picture
};

// size characters of printable ASCII in lines of 64, the line break included.
QByteArray asciiText(qsizetype size) {
    QByteArray text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) text[i] = i % 64 == 63 ? '\n' : char('a' + i % 26);
    return text;
}

// A 1 x 1 PNG: a clipboard that holds a picture and no text.
QByteArray onePixelPng() {
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5Erk"
        "Jggg==");
}

class AnsweringOwner : public ::testing::TestWithParam<Owner> {
protected:
    void TearDown() override {
        xclip_.kill();
        xclip_.waitForFinished();
    }

    // xclip serves file as the clipboard's type until it is killed; Qt sees
    // it as mimeType.
    void serve(const QString& file, const QString& type, const QString& mimeType) {
        xclip_.start(
            QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type,
             QStringLiteral("-i"), QStringLiteral("-quiet"), file});
        ASSERT_TRUE(xclip_.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (askX11ClipboardOwner(kClipboardOwnerDeadline) == ClipboardOwnerAnswer::NoOwner &&
               waited.elapsed() < 10000)
            QTest::qWait(50);
        // Qt learns of a new owner from an event in its own loop, and lists
        // the last owner's types until then: the case before left a text.
        while (!QGuiApplication::clipboard()->mimeData()->hasFormat(mimeType) &&
               waited.elapsed() < 10000)
            QTest::qWait(50);
    }

    QProcess xclip_;
};

TEST_P(AnsweringOwner, IsAnsweringAndStillServesQtsRead) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("clipboard"));
    const Owner owner = GetParam();
    const QByteArray text = asciiText(owner.textSize);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(owner.textSize ? text : onePixelPng());
    out.close();
    if (owner.textSize)
        ASSERT_NO_FATAL_FAILURE(serve(file, QStringLiteral("UTF8_STRING"), QStringLiteral("text/plain")));
    else
        ASSERT_NO_FATAL_FAILURE(serve(file, QStringLiteral("image/png"), QStringLiteral("image/png")));

    // Twice: the first question must leave the owner free for the next.
    EXPECT_EQ(askX11ClipboardOwner(kClipboardOwnerDeadline), ClipboardOwnerAnswer::Answered);
    EXPECT_EQ(askX11ClipboardOwner(kClipboardOwnerDeadline), ClipboardOwnerAnswer::Answered);
    const std::u16string read = clipboardUnicodeText();
    EXPECT_EQ(read.size(), std::size_t(owner.textSize));
    EXPECT_TRUE(read == QString::fromLatin1(text).toStdU16String());
}

INSTANTIATE_TEST_SUITE_P(Owners, AnsweringOwner,
                         ::testing::Values(Owner{"ShortText", 40},
                                           Owner{"Text16MiBByIncr", 16 << 20},
                                           Owner{"PictureAlone", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoOwner, AnEmptyClipboardIsNoOwner) {
    EXPECT_EQ(askX11ClipboardOwner(kClipboardOwnerDeadline), ClipboardOwnerAnswer::NoOwner);
    EXPECT_EQ(clipboardUnicodeText(), u"");
}

}  // namespace
}  // namespace vellumark::testing
