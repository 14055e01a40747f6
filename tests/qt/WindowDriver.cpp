/*
 * Builds the real main window around a clipboard prepared in advance, then drives it with
 * synthetic key and mouse events. Each message box it raises is recorded in a vector that the box
 * callback shares by pointer. Readers turn the window's state back into plain values: the memo
 * text, the status label, the picture as a PixelView, a grab of the window, and the frame in
 * physical pixels. Free helpers decode a picture, paint a reference symbol, check for all-white
 * pixels, activate a window across Qt versions, and check that a window left empty at start
 * becomes usable. The constructor's order matters: clipboard, construction, runFormCreate, then
 * the optional show.
 */
#include "WindowDriver.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

#include "MemoEdit.hpp"
#include "PictureView.hpp"
#include "QrDecoder.hpp"
#include "vellumark/PictureLayout.hpp"

namespace vellumark::testing {

// The clipboard is filled before the window exists, because runFormCreate reads it. The later show
// is optional so that tests can inspect boxes raised while the window is still hidden.
WindowDriver::WindowDriver(std::optional<QString> clipboard, bool show,
                           std::chrono::milliseconds lateClipboardWait)
    : boxes_(std::make_shared<std::vector<RecordedBox>>()) {
    if (clipboard) {
        QApplication::clipboard()->setText(*clipboard);
    } else {
        // Without text, an 8 x 8 image goes on the clipboard, so the clipboard is not empty but
        // offers no text.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QApplication::clipboard()->setImage(image);
    }
    // The callback captures its own copy of the shared pointer, so the vector it appends to does
    // not depend on the order in which the members are destroyed.
    auto boxes = boxes_;
    // The window does not exist yet while it is built, so visibility is read
    // through the owner the box is given.
    window_ = std::make_unique<QtFormWindow>(
        [boxes](QWidget* owner, const MessageBoxContent& box) {
            // ownerVisible is false both for a null owner and for a hidden one; tests use it to
            // tell a box raised before the first showing.
            boxes->push_back({box.text, box.caption, box.icon, owner, owner && owner->isVisible()});
        },
        lateClipboardWait);
    // OnCreate runs with the window still hidden, so any start-up box records a hidden owner.
    window_->runFormCreate();
    if (show) this->show();
}

WindowDriver::~WindowDriver() = default;

void WindowDriver::show() {
    // The window is shown, made active and given one event pass, in that order, so that the first
    // paint and the layout have happened before any reading.
    window_->show();
    makeActive(*window_);
    // Let the first paint and any posted layout requests run.
    QApplication::processEvents();
}

// Splitting by code point keeps a surrogate pair together: an emoji goes as one press whose text
// is two UTF-16 units, not as two halves. Key_unknown with text makes the memo insert exactly that
// text. Each press is followed by its release.
void WindowDriver::type(const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t c = static_cast<char32_t>(codePoint);
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(window_->memo1(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(window_->memo1(), &release);
    }
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // QTest::keyClick sends the press and the release straight to the memo, bypassing focus
    // routing.
    QTest::keyClick(window_->memo1(), key, modifiers);
}

void WindowDriver::click(Qt::MouseButton button, QPoint inWindow) {
    // The click goes to the QWindow, not to a widget, so Qt itself finds the control under the
    // point. The following event pass lets a menu or resize that the click started take effect.
    QTest::mouseClick(window_->windowHandle(), button, Qt::NoModifier, inWindow);
    QApplication::processEvents();
}

QPoint WindowDriver::pictureCentre() const {
    const PictureView* picture = window_->imageQR();
    // The centre of the picture's own rect is mapped up to the window's client coordinates.
    return picture->mapTo(window_.get(), picture->rect().center());
}

QString WindowDriver::memo() const { return window_->memo1()->toPlainText(); }

QString WindowDriver::status() const {
    // The status text is that of the first QLabel child found in the status bar.
    return window_->statusBar1()->findChild<QLabel*>()->text();
}

PixelView WindowDriver::bitmap() const {
    const QImage& image = window_->imageQR()->bitmap();
    // A null image gives an empty default view. Otherwise the view points at the widget's pixels
    // without copying them. The stride is counted in 32-bit pixels: a 920-byte RGB32 row gives
    // 230.
    if (image.isNull()) return {};
    return {reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits())), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

QImage WindowDriver::rendered() const {
    // grab() returns the widget's painting, and converting it to RGB32 lets it compare exactly
    // with RGB32 bitmaps.
    return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

Bounds WindowDriver::outerBounds() const {
    const QRect frame = window_->frameGeometry();
    // The logical frame is scaled by the device pixel ratio and rounded. At ratio 2, a frame 256
    // wide at x 128 gives a width of 512 at x 256.
    const qreal ratio = window_->devicePixelRatioF();
    return {qRound(frame.x() * ratio), qRound(frame.y() * ratio), qRound(frame.width() * ratio),
            qRound(frame.height() * ratio)};
}

PixelView viewOf(const QImage& image) {
    // This is the same construction as bitmap(), for any image, and it also copies no pixels.
    return {reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits())), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

std::optional<std::string> decode(const PixelView& picture) { return decodeQr(picture, 40); }

// Module i spans the pixels from trunc(scale * i) to trunc(scale * (i + 1)) - 1. For side 230 and
// s 21 the scale is about 10.95, so module 0 covers 0..9 and module 1 covers 10..20, giving widths
// of 10 or 11.
QImage referencePicture(const qrcodegen::QrCode& symbol, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int s = symbol.getSize();
    const double scale = static_cast<double>(side) / s;
    const auto edge = [scale](int i) { return static_cast<int>(scale * i); };
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            painter.fillRect(QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)),
                             symbol.getModule(x, y) ? Qt::black : Qt::white);
    return image;
}

bool allWhite(const PixelView& picture) {
    // The check compares each pixel with kLightPixel. A picture of zero width or height has no
    // pixel to fail, so it returns true.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) != kLightPixel) return false;
    return true;
}

void makeActive(QWidget& window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Before Qt 6.5 the activation is set directly within the application.
    QApplication::setActiveWindow(&window);
#else
    // Qt 6.5 deprecated setActiveWindow: activation goes through the window
    // system, which delivers it as an event.
    window.activateWindow();
    // Tests that need the activation check it themselves.
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the window did not become active");
#endif
    // Both branches end with an event pass, so focus and activation events are handled before the
    // caller reads them.
    QApplication::processEvents();
}

QtFormWindow::MessageBoxFunction recordBoxesIn(std::vector<RecordedBox>& boxes) {
    // The vector is captured by reference, so it must outlive every call made through the returned
    // function.
    return [&boxes](QWidget* owner, const MessageBoxContent& box) {
        boxes.push_back({box.text, box.caption, box.icon, owner, owner && owner->isVisible()});
    };
}

void expectEmptyThenUsable(QtFormWindow& window) {
    // The memo and prompt are checked while the window is still hidden. The window is then shown
    // and activated, and real key events are typed through QTest. Finally the text must reach the
    // memo, produce a symbol and decode from the picture.
    EXPECT_EQ(window.memoText(), u"");
    EXPECT_EQ(window.statusText(), u"Type text");
    window.show();
    makeActive(window);
    QTest::keyClicks(window.memo1(), "usable");
    EXPECT_EQ(window.memoText(), u"usable");
    ASSERT_TRUE(window.form().symbol() != nullptr);
    EXPECT_EQ(decode(viewOf(window.imageQR()->bitmap())), "usable");
}

}  // namespace vellumark::testing
