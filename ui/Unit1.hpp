// The main window of Vellumark: its state and every handler, written once
// against the Platform interface. A front end creates the window, calls
// FormCreate once it is built, and routes each event to its handler through
// runGuarded, so that an exception no handler catches reaches the standard box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "KeyCodes.hpp"
#include "Platform.hpp"
#include "qrcodegen.hpp"
#include "vellumark/HeldSymbol.hpp"

namespace vellumark {

class TFormVellumark {
public:
    // Records the user's primary language; the window's controls already
    // exist in platform. Nothing is shown yet.
    explicit TFormVellumark(Platform& platform);

    TFormVellumark(const TFormVellumark&) = delete;
    TFormVellumark& operator=(const TFormVellumark&) = delete;

    // OnCreate: names the memo and the picture for screen readers, shows the
    // prompt, takes the clipboard's text into the memo (encoding it at once
    // when there is any) and puts the caret at its end.
    // Throws PlatformError when the clipboard cannot be opened; the rest is
    // then skipped and the memo stays empty.
    void FormCreate();

    // The clipboard's text, up to its first NUL, taken into the memo as
    // OnCreate takes it: the memo's text, the change handler (with the
    // first-change auto-scale) and the caret at the end; no change when the
    // memo already holds that text.
    // OnCreate runs it once; a front end whose clipboard becomes readable
    // only after the window is shown runs it again then. Throws PlatformError
    // when the clipboard cannot be opened.
    void TakeClipboardText();

    // OnChange of the memo: after every change of its text.
    void Memo1Change();

    // Lays out the picture in the upper panel, paints the held symbol (or
    // white), describes it for screen readers and puts the picture's width
    // behind the status prefix.
    void DrawQR();

    // OnResize of the window. Front ends call it too when the window's scale
    // changes without a resize (another screen, another device pixel ratio
    // or dpi): the picture is laid out again in the physical pixels the
    // panel has then.
    void FormResize();

    // Left click on the picture, and the first change of a run: sizes the
    // window to the held symbol; does nothing without one.
    void ImageQRClick();

    // Key preview: Esc closes the window, F1 shows the help box, whatever
    // modifiers are held (shift). key is left unchanged so that it goes on to
    // the focused control.
    void FormKeyDown(std::uint16_t& key, ShiftState shift);

    // The context menu's Copy: the picture as last painted to the clipboard,
    // then the outcome announced to a screen reader in the user's language.
    // A clipboard that fails is shown in the standard exception box, as any
    // platform failure is, before "could not be copied" is announced.
    void pu_copyClick();

    // OnClose of the picture's context menu, a command chosen or not; a
    // chosen one runs after it. The control that had the focus kept it
    // through the menu, so no window system tells a screen reader that the
    // menu is gone: the reader is told where the focus is, or it would stay
    // in the closed menu.
    void PopupMenu1Close();

    // A press on the picture moved beyond the drag distance: the picture is
    // dragged out in the formats of Copy. It is no click: nothing auto-scales.
    void ImageQRStartDrag();

    // OnDestroy: frees the held symbol.
    void FormDestroy();

    // The held symbol of the current text, or null.
    const qrcodegen::QrCode* symbol() const { return QrSymbol ? &QrSymbol->symbol() : nullptr; }

    std::int32_t languageId() const { return LangId; }

private:
    // The held symbol's modules, as Copy and a drag carry them; none without one.
    ModuleGrid paintedModules() const;

    Platform& platform_;
    std::optional<HeldSymbol> QrSymbol;
    std::int32_t LangId;
    std::int32_t StatusPrefixLen = 0;
    std::u16string PromptText;
    // The memo's length in UTF-16 code units at its last change, as counted
    // in the status bar.
    std::int64_t MemoLength = 0;
    // One window per run, so this per-window flag is the run's: the first
    // change that gets past encoding auto-scales the window.
    bool FirstChangeDone = false;
};

}  // namespace vellumark
