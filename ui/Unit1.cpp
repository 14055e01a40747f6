#include "Unit1.hpp"

#include "ExceptionGuard.hpp"
#include "vellumark/AutoScale.hpp"
#include "vellumark/PictureDescription.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/StateSummary.hpp"
#include "vellumark/StatusText.hpp"
#include "vellumark/SymbolEncoder.hpp"
#include "vellumark/SymbolPainter.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {

TFormVellumark::TFormVellumark(Platform& platform)
    : platform_(platform), LangId(primaryLanguage(platform.userDefaultLanguageId())) {}

void TFormVellumark::FormCreate() {
    platform_.nameControls(memoAccessibleName(LangId), pictureAccessibleName(LangId));
    PromptText = promptText(LangId);
    platform_.setStatusText(PromptText);
    TakeClipboardText();
}

void TFormVellumark::TakeClipboardText() {
    // The platform gives the clipboard as it stands; its text ends at the
    // first NUL, wherever that comes (a Windows block's terminator, or before).
    const std::u16string clipboard(untilFirstNul(platform_.clipboardText()));
    // Setting the memo to the text it already has is no change, whatever
    // line breaks the clipboard gives.
    if (!sameTextAcrossLineBreaks(clipboard, platform_.memoText())) {
        platform_.setMemoText(clipboard);
        Memo1Change();
    }
    platform_.moveMemoCaretToEnd();
}

void TFormVellumark::Memo1Change() {
    const std::u16string text = platform_.memoText();
    MemoLength = static_cast<std::int64_t>(text.size());
    const std::u16string prefix = statusPrefix(LangId, static_cast<std::int64_t>(text.size()));
    StatusPrefixLen = static_cast<std::int32_t>(prefix.size());
    platform_.setStatusText(prefix);

    try {
        const std::string utf8 = toUtf8(text);
        if (!text.empty()) {
            QrSymbol = HeldSymbol(encodeSymbol(utf8));
        } else {
            QrSymbol.reset();
            platform_.setStatusText(PromptText);
        }
    } catch (...) {
        QrSymbol.reset();
        const MessageBoxContent box = encodingErrorBox(LangId);
        DrawQR();
        platform_.showMessageBox(box);
        return;
    }

    if (!FirstChangeDone) {
        FirstChangeDone = true;
        ImageQRClick();
    }
    DrawQR();
}

void TFormVellumark::DrawQR() {
    const Bounds bounds = pictureBounds(platform_.topPanelSize());
    platform_.setPictureBounds(bounds);
    const PixelView picture = platform_.resizePicture({bounds.width, bounds.height});
    // paintSymbol covers every pixel, so the white fill is only needed alone.
    if (QrSymbol && QrSymbol->getSize() > 0)
        paintSymbol(QrSymbol->modules(), picture);
    else
        fillWhite(picture);
    platform_.pictureChanged();
    std::optional<std::u16string> description;
    if (QrSymbol && QrSymbol->getSize() > 0)
        description = pictureDescription(LangId, QrSymbol->symbol().getVersion(),
                                         QrSymbol->getSize(), picture.width);
    platform_.describePicture(description.value_or(noSymbolDescription(LangId)));
    platform_.announceState(stateSummary(LangId, MemoLength, description));

    if (QrSymbol && StatusPrefixLen != 0)
        platform_.setStatusText(
            statusWithWidth(platform_.statusText(), StatusPrefixLen, picture.width));
}

void TFormVellumark::FormResize() { DrawQR(); }

void TFormVellumark::ImageQRClick() {
    if (!QrSymbol || QrSymbol->getSize() <= 0) return;
    const AutoScaleResult target =
        autoScale(QrSymbol->getSize(), platform_.workArea(), platform_.statusBarHeight());
    platform_.setBottomPanelHeight(target.bottomPanelHeight);
    platform_.setWindowBounds(target.window);
}

void TFormVellumark::FormKeyDown(std::uint16_t& key, ShiftState /*shift*/) {
    if (key == kVkEscape) platform_.close();
    if (key == kVkF1) platform_.showMessageBox(helpBox(LangId));
}

void TFormVellumark::pu_copyClick() {
    // A copy shows nothing, so its outcome is said: after the standard box
    // where it failed, which the user has read and closed by then.
    const bool copied =
        runGuarded(platform_, [this] { platform_.copyPictureToClipboard(paintedModules()); });
    platform_.announce(copied ? pictureCopiedText(LangId) : pictureNotCopiedText(LangId));
}

void TFormVellumark::PopupMenu1Close() { platform_.presentFocus(); }

void TFormVellumark::ImageQRStartDrag() { platform_.dragPicture(paintedModules()); }

ModuleGrid TFormVellumark::paintedModules() const {
    return QrSymbol ? QrSymbol->modules() : ModuleGrid();
}

void TFormVellumark::FormDestroy() { QrSymbol.reset(); }

}  // namespace vellumark
