#include "DesktopQuirks.hpp"

#include <QWidget>

#include "CompositorSize.hpp"
#include "HiddenUntilStartText.hpp"
#include "StaleResizeGuard.hpp"
#include "StartupPlacement.hpp"

namespace vellumark {

DesktopQuirks::DesktopQuirks(QWidget& window, WindowActions actions)
    : window_(window), placeAtStart_(std::move(actions.placeAtStart)) {
    if (StartupPlacement::applies()) startupPlacement_ = new StartupPlacement(&window, placeAtStart_);
    if (StaleResizeGuard::applies())
        staleResizeGuard_ = new StaleResizeGuard(
            &window, [&window, setAgain = std::move(actions.setBoundsAgain)] {
                // A configure that tiled the window in the meantime has the
                // last word.
                if (!vellumark::sizedByCompositor(window)) setAgain();
            });
    if (HiddenUntilStartText::applies()) hiddenUntilStartText_ = new HiddenUntilStartText(&window);
}

void DesktopQuirks::beforeShow() { decoration_.beforeShow(window_); }

void DesktopQuirks::afterShow() { decoration_.afterShow(window_); }

void DesktopQuirks::atFirstShowEvent() {
    if (startupPlacement_)
        startupPlacement_->start();
    else
        placeAtStart_();
}

void DesktopQuirks::afterFirstShow() {
    // Bounds set before the first show (a start-up text read through data
    // control) then give the first frame its final size, and no configure
    // of the earlier size is left to undo it.
    if (startupPlacement_) startupPlacement_->placeIfFrameChanged();
}

bool DesktopQuirks::waitsForFrame() const {
    return startupPlacement_ && startupPlacement_->watching();
}

QMargins DesktopQuirks::frameOf(const QWidget& window) { return StartupPlacement::frameOf(window); }

bool DesktopQuirks::sizedByCompositor() const { return vellumark::sizedByCompositor(window_); }

void DesktopQuirks::beforeProgramResize() {
    // The program's own resize is no answer of the window system's.
    if (staleResizeGuard_) staleResizeGuard_->stop();
}

void DesktopQuirks::afterProgramResize(QSize sizeBefore) {
    const QSize sizeAfter = window_.size();
    const bool grew =
        sizeAfter.width() > sizeBefore.width() || sizeAfter.height() > sizeBefore.height();
    if (grew && ShowAnewToGrow::applies()) {
        // Shown again with the client area it has: the frame is the same,
        // so the compositor places the window at its full size.
        window_.hide();
        beforeShow();
        window_.show();
        afterShow();
    } else if (staleResizeGuard_) {
        // A configure already on its way may bring the old size back. Right
        // after the window was hidden, that is the frameless size it had
        // then, which Qt now takes as its size with the frame.
        const std::optional<QSize> hidden =
            hiddenUntilStartText_ ? hiddenUntilStartText_->takeSizeWhileHidden() : std::nullopt;
        staleResizeGuard_->resizedFrom(hidden ? hidden->shrunkBy(frameOf(window_)) : sizeBefore);
    }
}

void DesktopQuirks::startTextToCome() {
    if (hiddenUntilStartText_) hiddenUntilStartText_->arm();
}

bool DesktopQuirks::takeStartText(const std::function<bool()>& take) {
    if (!hiddenUntilStartText_) return take();
    const bool hidden = hiddenUntilStartText_->hiding();
    hiddenUntilStartText_->reveal();
    const bool taken = take();
    // Only the take's own resize answers the hidden size.
    hiddenUntilStartText_->takeSizeWhileHidden();
    if (hidden && !taken) hiddenUntilStartText_->showAnew();
    return taken;
}

}  // namespace vellumark
