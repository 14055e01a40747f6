#include "DesktopQuirks.hpp"

#include <QWidget>
#include <memory>

#include "CompositorSize.hpp"
#include "DataControlClipboard.hpp"
#include "HiddenUntilStartText.hpp"
#include "QtClipboard.hpp"
#include "StaleResizeGuard.hpp"
#include "StartupPlacement.hpp"

namespace vellumark {

DesktopQuirks::DesktopQuirks(QWidget& window, WindowActions actions,
                             std::chrono::milliseconds lateClipboardWait)
    : window_(window),
      hiddenUntilStartText_(new HiddenUntilStartText(&window)),
      lateClipboardText_(new LateClipboardText(
          &window,
          [this, take = std::move(actions.takeClipboardText)] {
              // Shown before the take, so that its auto-scale counts the frame.
              const bool hidden = hiddenUntilStartText_->hiding();
              hiddenUntilStartText_->reveal();
              const bool taken = take();
              // Only the take's own resize answers the hidden size.
              hiddenUntilStartText_->takeSizeWhileHidden();
              if (hidden && !taken) hiddenUntilStartText_->showAnew();
              return taken;
          },
          lateClipboardWait)),
      startupPlacement_(new StartupPlacement(&window, std::move(actions.placeAtStart))),
      staleResizeGuard_(new StaleResizeGuard(
          &window, [&window, setAgain = std::move(actions.setBoundsAgain)] {
              // A configure that tiled the window in the meantime has the
              // last word.
              if (!vellumark::sizedByCompositor(window)) setAgain();
          })) {}

std::optional<std::u16string> DesktopQuirks::clipboardTextBeforeShow() {
    if (!DataControlClipboard::applies()) return std::nullopt;
    const std::unique_ptr<DataControlClipboard> selection = DataControlClipboard::connect();
    if (!selection) return std::nullopt;
    // A failed read counts as the read: the focus must not bring a second one.
    clipboardReadBeforeShow_ = true;
    return selection->text(kClipboardOwnerDeadline);
}

void DesktopQuirks::afterFormCreate(bool memoEmpty) {
    if (memoEmpty && !clipboardReadBeforeShow_ && LateClipboardText::applies()) {
        lateClipboardText_->arm();
        if (HiddenUntilStartText::applies()) hiddenUntilStartText_->arm();
    }
}

void DesktopQuirks::userEdited() { lateClipboardText_->cancel(); }

void DesktopQuirks::lateClipboardTextFailed() {
    // Reported once: the box's focus brings the compositor's offer again,
    // which must not be read again.
    lateClipboardText_->cancel();
}

void DesktopQuirks::beforeShow() { decoration_.beforeShow(window_); }

void DesktopQuirks::afterShow() { decoration_.afterShow(window_); }

void DesktopQuirks::atFirstShowEvent() {
    if (StartupPlacement::applies()) startupPlacement_->start();
}

void DesktopQuirks::afterFirstShow() {
    // Bounds set before the first show (a start-up text read through data
    // control) then give the first frame its final size, and no configure
    // of the earlier size is left to undo it.
    startupPlacement_->placeIfFrameChanged();
}

bool DesktopQuirks::waitsForFrame() const { return startupPlacement_->watching(); }

QMargins DesktopQuirks::frameOf(const QWidget& window) { return StartupPlacement::frameOf(window); }

bool DesktopQuirks::sizedByCompositor() const { return vellumark::sizedByCompositor(window_); }

void DesktopQuirks::beforeProgramResize() {
    // The program's own resize is no answer of the window system's.
    staleResizeGuard_->stop();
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
    } else if (StaleResizeGuard::applies()) {
        // A configure already on its way may bring the old size back. Right
        // after the window was hidden, that is the frameless size it had
        // then, which Qt now takes as its size with the frame.
        const std::optional<QSize> hidden = hiddenUntilStartText_->takeSizeWhileHidden();
        staleResizeGuard_->resizedFrom(hidden ? hidden->shrunkBy(frameOf(window_)) : sizeBefore);
    }
}

}  // namespace vellumark
