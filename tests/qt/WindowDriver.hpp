// Drives the real main window on the offscreen platform as a user would:
// typing, clicks through the window system, keys; and reads back what it
// shows. Message boxes are recorded instead of shown.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QtFormWindow.hpp"
#include "qrcodegen.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::testing {

struct RecordedBox {
    std::u16string text;
    std::u16string caption;
    MessageIcon icon;
    QWidget* owner;
    bool ownerVisible;  // whether the main window was on screen at the time
};

class WindowDriver {
public:
    // Puts text on the clipboard (nullopt: an image and no text), builds the
    // window and runs its OnCreate; shows it when show is true. The window
    // takes a clipboard text that comes later only within lateClipboardWait
    // of its first focus: by default a text put there after show() is no
    // longer taken, as on a desktop where the clipboard is readable at start.
    explicit WindowDriver(std::optional<QString> clipboard = std::nullopt, bool show = true,
                          std::chrono::milliseconds lateClipboardWait = {});
    ~WindowDriver();

    QtFormWindow& window() { return *window_; }
    const std::vector<RecordedBox>& boxes() const { return *boxes_; }

    void show();

    // Sends each character of text to the memo as a key press with that text.
    void type(const QString& text);
    // A key with modifiers, to the memo, which has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A mouse click through the window system at a point of the window's
    // client area, so that Qt finds the control under it.
    void click(Qt::MouseButton button, QPoint inWindow);
    // The centre of the picture, in the window's client coordinates.
    QPoint pictureCentre() const;

    QString memo() const;
    QString status() const;
    // The picture's bitmap, as a view for the decoder.
    PixelView bitmap() const;
    // The window's client area as it paints itself, in physical pixels.
    QImage rendered() const;

    // The window's outer bounds in physical pixels.
    Bounds outerBounds() const;

private:
    std::shared_ptr<std::vector<RecordedBox>> boxes_;
    std::unique_ptr<QtFormWindow> window_;
};

// A view of an RGB32 image for the decoder (the image must outlive it).
PixelView viewOf(const QImage& image);

// Decodes the QR symbol in a picture with a quiet zone added around it.
std::optional<std::string> decode(const PixelView& picture);

// The picture as one filled rectangle per module would paint it, with the
// module edges trunc(side / s * i): the reference for exact pixels.
QImage referencePicture(const qrcodegen::QrCode& symbol, int side);

// Whether every pixel of picture is white.
bool allWhite(const PixelView& picture);

// Makes the shown window the active one, as a click on it would, and lets
// the activation arrive.
void makeActive(QWidget& window);

// A message-box function that records each box in boxes, which must outlive
// the window.
QtFormWindow::MessageBoxFunction recordBoxesIn(std::vector<RecordedBox>& boxes);

// After a box at the start: the memo is empty under the prompt; shown, made
// active and typed into, the window takes the text and shows its symbol.
void expectEmptyThenUsable(QtFormWindow& window);

}  // namespace vellumark::testing
