#include "QtFormWindow.hpp"

#include <QAccessible>
#include <QAction>
#include <QDrag>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "AccessibleRoles.hpp"
#include "FocusWindowWait.hpp"
#include "FormDesign.hpp"
#include "FormFont.hpp"
#include "MemoEdit.hpp"
#include "PhysicalPixels.hpp"
#include "PictureActions.hpp"
#include "PictureKeys.hpp"
#include "PicturePanel.hpp"
#include "PictureView.hpp"
#include "QtClipboard.hpp"
#include "StatusText.hpp"
#include "SystemLanguage.hpp"
#include "VirtualKeys.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/WindowPlacement.hpp"

namespace vellumark {
namespace {

void paintWhite(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The desktop's own font, not the form's, as a status bar has it.
QFont systemFont() {
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// The status bar's height: the design's at 96 dpi, scaled as the desktop's
// font is (a desktop may scale its fonts by their dpi, Xft.dpi, rather than
// by Qt's device pixels), and never less than its text's line with the bar's
// own margins, for a font taller than the design's proportions.
int fittingStatusBarHeight(QStatusBar& bar) {
    const int scaled = qRound(design::kStatusBarHeight * bar.logicalDpiY() / 96.0);
    // The bar's hint counts its size grip, which sits beside the text and is
    // no reason to be taller; without the grip the hint is the text and margins.
    const bool grip = bar.isSizeGripEnabled();
    bar.setSizeGripEnabled(false);
    const int text = bar.sizeHint().height();
    bar.setSizeGripEnabled(grip);
    return std::max({design::kStatusBarHeight, scaled, text});
}

}  // namespace

QtFormWindow::QtFormWindow(MessageBoxFunction showMessageBox,
                           std::chrono::milliseconds lateClipboardWait)
    : showMessageBox_(std::move(showMessageBox)), panel2Height_(design::kBottomPanelHeight) {
    installAccessibleRoles();
    setWindowTitle(QString::fromStdU16String(kProductName));
    setFont(design::formFont());
    buildControls();
    stateAnnouncer_ = new StateAnnouncer(this);
    quirks_ = std::make_unique<DesktopQuirks>(
        *this, DesktopQuirks::WindowActions{[this] { placeAtStart(); },
                                            [this] { applyOuterBounds(lastOuterBounds_); }});
    applyMinimumSize();
    resize(design::kClientWidth, design::kClientHeight);
    layoutPanels();
    connectEvents();
    form_.emplace(*this);
    startupClipboard_.emplace(*this, *this, *form_, *quirks_, lateClipboardWait);
}

QtFormWindow::~QtFormWindow() {
    route([this] { form_->FormDestroy(); });
}

void QtFormWindow::runFormCreate() {
    route([this] { form_->FormCreate(); });
    startupClipboard_->afterFormCreate();
}

void QtFormWindow::buildControls() {
    panel1_ = new PicturePanel(this);
    imageQR_ = new PictureView(panel1_);
    imageQR_->setGeometry(136, 16, 200, 200);

    popupMenu1_ = new QMenu(this);
    puCopy_ = popupMenu1_->addAction(QString::fromStdU16String(kCopyCaption));

    panel2_ = new QWidget(this);
    paintWhite(panel2_);
    auto* column = new QVBoxLayout(panel2_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    memo1_ = new MemoEdit(panel2_);
    column->addWidget(memo1_, 1);
    statusBar1_ = new QStatusBar(panel2_);
    statusBar1_->setFont(systemFont());
    applySystemColoursToStatusBar();
    statusText_ = new StatusText(statusBar1_);
    statusText_->setTextFormat(Qt::PlainText);
    // A long status text is cut, never a reason to widen the window.
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar1_->addWidget(statusText_, 1);
    statusBar1_->setFixedHeight(fittingStatusBarHeight(*statusBar1_));
    column->addWidget(statusBar1_);

    // The memo takes the keyboard first; Tab moves on to the picture.
    setFocusProxy(memo1_);
    memo1_->setFocus();
    QWidget::setTabOrder(memo1_, imageQR_);
}

void QtFormWindow::applySystemColoursToStatusBar() {
    const QPalette system = QApplication::palette(statusBar1_);
    QPalette colours = statusBar1_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            colours.setColor(group, role, system.color(group, role));
    statusBar1_->setPalette(colours);
    statusBar1_->setAutoFillBackground(true);
}

void QtFormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange && statusBar1_)
        applySystemColoursToStatusBar();
}

void QtFormWindow::readyCopyOnceMenuFocused() {
    // The menu's own window takes the focus a moment after it is shown, and
    // a screen reader then presents that window: Copy is made the active
    // item after it, so that the reader's last word, and its focus, is Copy.
    whenFocusWindowIs(popupMenu1_, popupMenu1_->windowHandle(), [this] {
        if (popupMenu1_->isVisible()) popupMenu1_->setActiveAction(puCopy_);
    });
}

void QtFormWindow::connectEvents() {
    // A screen's new geometry can be its output's new scale where Qt's ratio
    // stays the whole-number one (OutputScale).
    const auto followScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { layOutForNewRatio(); });
    };
    for (QScreen* screen : QGuiApplication::screens()) followScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, followScreen);
    // The user's own text wins over a clipboard that is late.
    connect(memo1_, &MemoEdit::textEdited, this, [this] { startupClipboard_->userEdited(); });
    connect(memo1_, &MemoEdit::textEdited, this, [this] { route([this] { form_->Memo1Change(); }); });
    connect(memo1_, &MemoEdit::keyPreview, this, &QtFormWindow::previewKey);
    connect(imageQR_, &PictureView::keyPreview, this, &QtFormWindow::previewKey);
    connect(imageQR_, &PictureView::clicked, this, [this] { route([this] { form_->ImageQRClick(); }); });
    connect(imageQR_, &PictureView::copyRequested, this,
            [this] { route([this] { form_->pu_copyClick(); }); });
    connect(imageQR_, &PictureView::dragStarted, this,
            [this] { route([this] { form_->ImageQRStartDrag(); }); });
    connect(imageQR_, &PictureView::contextMenuRequested, popupMenu1_, [this](QPoint at) {
        const bool copyReady = menuHasCopyReady(imageQR_->hasFocus());
        popupMenu1_->popup(at);
        if (copyReady) readyCopyOnceMenuFocused();
    });
    connect(popupMenu1_, &QMenu::aboutToHide, this,
            [this] { route([this] { form_->PopupMenu1Close(); }); });
    connect(puCopy_, &QAction::triggered, this, [this] { route([this] { form_->pu_copyClick(); }); });
}

void QtFormWindow::previewKey(QKeyEvent* event) {
    std::uint16_t key = virtualKeyCode(event->key());
    const ShiftState shift = shiftStateOf(event->modifiers());
    route([&] { form_->FormKeyDown(key, shift); });
}

void QtFormWindow::layoutPanels() {
    const int bottom = panel2Height_;
    panel2_->setGeometry(0, height() - bottom, width(), bottom);
    panel1_->setGeometry(0, 0, width(), std::max(0, height() - bottom));
}

void QtFormWindow::applyMinimumSize() {
    // The minimum is the window's outer size; Qt's is the client area's.
    const QMargins margins = frame();
    setMinimumSize(std::max(0, design::kMinimumWidth - margins.left() - margins.right()),
                   std::max(0, design::kMinimumHeight - margins.top() - margins.bottom()));
}

void QtFormWindow::centreInWorkArea() {
    const QRect area = screen()->availableGeometry();
    const QSize outer = frameGeometry().size();
    const Point at = centredInWorkArea({area.x(), area.y(), area.width(), area.height()},
                                       {outer.width(), outer.height()});
    move(at.x, at.y);
}

namespace {

// Qt 6.6 and later tell each widget of its window's new device pixel ratio
// with this event (QEvent::DevicePixelRatioChange). A program built with an
// older Qt runs with them too, so it is known by its number.
constexpr QEvent::Type kDevicePixelRatioChange = static_cast<QEvent::Type>(222);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
static_assert(kDevicePixelRatioChange == QEvent::DevicePixelRatioChange);
#endif

bool changesScale(const QEvent& event) {
    return event.type() == QEvent::ScreenChangeInternal || event.type() == kDevicePixelRatioChange;
}

}  // namespace

bool QtFormWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (changesScale(*event)) layOutForNewRatio();
    return handled;
}

void QtFormWindow::layOutForNewRatio() {
    // Only a new ratio changes the panel's physical pixels; a screen of the
    // same ratio leaves the picture as it is laid out.
    if (!form_ || pixelRatio() == laidOutRatio_) return;
    laidOutRatio_ = pixelRatio();
    layoutPanels();
    route([this] { form_->FormResize(); });
}

void QtFormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    laidOutRatio_ = pixelRatio();
    layoutPanels();
    route([this] { form_->FormResize(); });
}

void QtFormWindow::showEvent(QShowEvent* event) {
    // Centred once, at the first showing, keeping the size it has by then.
    if (!shownBefore_ && !event->spontaneous()) {
        shownBefore_ = true;
        quirks_->atFirstShowEvent();
    }
    QWidget::showEvent(event);
}

void QtFormWindow::placeAtStart() {
    applyMinimumSize();
    // Outer bounds set before the frame was known were taken as client
    // bounds; now the frame, as far as known, can be subtracted.
    if (outerBoundsBeforeShow_) applyOuterBounds(*outerBoundsBeforeShow_);
    centreInWorkArea();
}

std::int32_t QtFormWindow::userDefaultLanguageId() { return systemLanguageId(); }

std::u16string QtFormWindow::memoText() { return memo1_->text(); }

void QtFormWindow::setMemoText(const std::u16string& text) { memo1_->setTextSilently(text); }

void QtFormWindow::moveMemoCaretToEnd() { memo1_->moveCaretToEnd(); }

std::u16string QtFormWindow::statusText() { return statusText_->text().toStdU16String(); }

void QtFormWindow::setStatusText(const std::u16string& text) {
    // A screen reader reads the status bar through this label, its one child;
    // what changed is announced in words once the user pauses.
    statusText_->setText(QString::fromStdU16String(text));
}

void QtFormWindow::nameControls(const std::u16string& memoName, const std::u16string& pictureName) {
    memo1_->setAccessibleName(QString::fromStdU16String(memoName));
    imageQR_->setAccessibleName(QString::fromStdU16String(pictureName));
    imageQR_->setActions(pictureActions(form_->languageId()));
}

void QtFormWindow::describePicture(const std::u16string& description) {
    imageQR_->describe(description);
}

void QtFormWindow::announceState(const std::u16string& summary) {
    stateAnnouncer_->update(summary);
}

void QtFormWindow::announce(const std::u16string& message) {
    // Said once the window has the focus back from the menu or the box that
    // led here, after the reader has been told where the focus is: a reader
    // cuts what it is saying short when the focus moves.
    whenFocusWindowIs(this, windowHandle(), [this, message] { stateAnnouncer_->say(message); });
}

void QtFormWindow::presentFocus() {
    // Qt tells a reader of a focus change only; the widget with the focus
    // is told again here.
    whenFocusWindowIs(this, windowHandle(), [] {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !QAccessible::isActive()) return;
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

int QtFormWindow::statusBarHeight() { return toPhysical(statusBar1_->height(), pixelRatio()); }

Size QtFormWindow::topPanelSize() {
    // The panel stands at the window's corner, a whole physical pixel.
    return wholePhysicalPixels(panel1_->size(), pixelRatio());
}

void QtFormWindow::setPictureBounds(Bounds bounds) { imageQR_->place(bounds); }

PixelView QtFormWindow::resizePicture(Size size) { return imageQR_->resizeBitmap(size); }

void QtFormWindow::pictureChanged() { imageQR_->update(); }

void QtFormWindow::setBottomPanelHeight(int height) {
    panel2Height_ = toLogical(height, pixelRatio());
    layoutPanels();
}

Bounds QtFormWindow::workArea() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // On the window's own screen its ratio is the one the screen's pixels
    // really have: with a fractional scale on Wayland, a screen's ratio is
    // the output's whole-number scale (2 for 1.5 on mutter), the window's
    // the fractional one.
    const qreal ratio = screen() == primary ? pixelRatio() : primary->devicePixelRatio();
    return toPhysical(primary->availableGeometry(), ratio);
}

void QtFormWindow::setWindowBounds(Bounds bounds) {
    quirks_->beforeProgramResize();
    if (quirks_->sizedByCompositor()) {
        // The compositor's size stands. The panels took the bottom panel's
        // new height, so the picture is fitted to the top panel again.
        layoutPanels();
        route([this] { form_->FormResize(); });
        return;
    }
    const QSize sizeBefore = size();
    applyOuterBounds(bounds);
    lastOuterBounds_ = bounds;
    if (!shownBefore_) outerBoundsBeforeShow_ = bounds;
    if (isVisible() && size() != sizeBefore) quirks_->afterProgramResize(sizeBefore);
    // A shown window has had its resize event by now; a hidden one gets it
    // when it is shown, but its panels must take the new size at once.
    if (!isVisible()) layoutPanels();
}

void QtFormWindow::applyOuterBounds(Bounds bounds) {
    // The form gives the outer bounds; Qt places the client area inside the
    // frame.
    applyMinimumSize();
    const qreal ratio = pixelRatio();
    const QMargins margins = frame();
    const int left = toPhysical(margins.left(), ratio);
    const int top = toPhysical(margins.top(), ratio);
    const Bounds client{bounds.left + left, bounds.top + top,
                        bounds.width - left - toPhysical(margins.right(), ratio),
                        bounds.height - top - toPhysical(margins.bottom(), ratio)};
    setGeometry(toLogical(client, ratio));
}

void QtFormWindow::showFramed() {
    quirks_->beforeShow();
    show();
    quirks_->afterShow();
    quirks_->afterFirstShow();
}

void QtFormWindow::close() { QWidget::close(); }

void QtFormWindow::showMessageBox(const MessageBoxContent& box) {
    stateAnnouncer_->whileBoxOpen([&] { showMessageBox_(this, box); });
}

std::u16string QtFormWindow::clipboardText() { return startupClipboard_->text(); }

void QtFormWindow::dragPicture(const ModuleGrid& modules) {
    auto* drag = new QDrag(imageQR_);
    drag->setMimeData(pictureMimeData(imageQR_->bitmap(), modules));
    drag->exec(Qt::CopyAction);
}

void QtFormWindow::copyPictureToClipboard(const ModuleGrid& modules) {
    putPictureOnClipboard(imageQR_->bitmap(), modules);
}

}  // namespace vellumark
