#include "StartupClipboard.hpp"

#include <QWidget>
#include <memory>

#include "ExceptionGuard.hpp"
#include "QtClipboard.hpp"
#include "quirks/DataControlClipboard.hpp"
#include "quirks/DesktopQuirks.hpp"

namespace vellumark {

StartupClipboard::StartupClipboard(QWidget& window, Platform& platform, TFormVellumark& form,
                                   DesktopQuirks& quirks, std::chrono::milliseconds lateWait)
    : platform_(platform),
      form_(form),
      quirks_(quirks),
      late_(new LateClipboardText(&window, [this] { return handOverLate(); }, lateWait)) {}

StartupClipboard::~StartupClipboard() {
    // The watch is the window's child and outlives this and the form: it
    // must hand nothing over once they are gone.
    late_->cancel();
}

std::u16string StartupClipboard::text() {
    const bool first = firstRead_;
    firstRead_ = false;
    if (first && DataControlClipboard::applies()) {
        if (const std::unique_ptr<DataControlClipboard> selection = DataControlClipboard::connect()) {
            // A failed read counts as the read: the focus must not bring a
            // second one.
            readThroughDataControl_ = true;
            return selection->text(kClipboardOwnerDeadline);
        }
    }
    return clipboardUnicodeText();
}

void StartupClipboard::afterFormCreate() {
    if (platform_.memoText().empty() && !readThroughDataControl_ && LateClipboardText::applies()) {
        late_->arm();
        quirks_.startTextToCome();
    }
}

void StartupClipboard::userEdited() { late_->cancel(); }

bool StartupClipboard::handOverLate() {
    return quirks_.takeStartText([this] {
        runGuarded(platform_, [this] {
            try {
                form_.TakeClipboardText();
            } catch (const PlatformError&) {
                // Reported once: the box's focus brings the compositor's
                // offer again, which must not be read again.
                late_->cancel();
                throw;
            }
        });
        return !platform_.memoText().empty();
    });
}

}  // namespace vellumark
