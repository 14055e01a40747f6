// What the main window asks of the window system. Each front end (Qt on
// Linux, Win32 on Windows) implements it; the form's tests implement it with
// a recording fake. All sizes are physical screen pixels; all strings UTF-16.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "MessageBoxes.hpp"
#include "vellumark/Geometry.hpp"
#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark {

// A failure of the window system itself, such as a clipboard that cannot be
// opened. what() is UTF-8 and is shown to the user in the standard box.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Platform {
public:
    virtual ~Platform() = default;

    // The user's default language identifier, sublanguage included
    // (GetUserDefaultLangID, or its equivalent from the locale).
    virtual std::int32_t userDefaultLanguageId() = 0;

    // The memo's whole text, exactly as it holds it, line breaks as CR LF.
    virtual std::u16string memoText() = 0;

    // Replaces the memo's text, line breaks given as CR LF. Raises no change
    // notification: the caller runs the change handler itself.
    virtual void setMemoText(const std::u16string& text) = 0;

    // Puts the memo's caret behind its last character.
    virtual void moveMemoCaretToEnd() = 0;

    // The status bar's one simple text.
    virtual std::u16string statusText() = 0;
    virtual void setStatusText(const std::u16string& text) = 0;

    // The accessible names of the memo and the picture, which a screen reader
    // says for them.
    virtual void nameControls(const std::u16string& memoName,
                              const std::u16string& pictureName) = 0;

    // The picture's accessible description: what the picture shows now. A
    // screen reader that listens is told of each change, as it is of each
    // change of the status text.
    virtual void describePicture(const std::u16string& description) = 0;

    // The state in words (the count and the symbol, or the prompt), given at
    // every painting. The front end has a screen reader announce it politely
    // once the user pauses, never over a message box, and only when it
    // differs from what it announced last (see PendingAnnouncement).
    virtual void announceState(const std::u16string& summary) = 0;

    // A short message that a screen reader speaks politely, once, as soon as
    // the user is back in the window (the outcome of a command): apart from
    // the state, whose announcement waits for a pause.
    virtual void announce(const std::u16string& message) = 0;

    // Tells a screen reader which control has the keyboard focus, as a move
    // of the focus would; where a closing menu's own window still holds the
    // window system's focus, once the main window has it back.
    virtual void presentFocus() = 0;

    // The status bar's height.
    virtual int statusBarHeight() = 0;

    // The client size of the upper panel that holds the picture.
    virtual Size topPanelSize() = 0;

    // Places the picture control inside the upper panel.
    virtual void setPictureBounds(Bounds bounds) = 0;

    // Sizes the picture's bitmap, reusing its storage where it can, and gives
    // access to its pixels; their contents are unspecified until painted. The
    // view stays valid until the next call or the window's destruction.
    virtual PixelView resizePicture(Size size) = 0;

    // The pixels from resizePicture are painted: show them.
    virtual void pictureChanged() = 0;

    // Sets the height of the bottom panel (text area above the status bar).
    virtual void setBottomPanelHeight(int height) = 0;

    // The work area of the primary monitor: the screen less taskbars and docks.
    virtual Bounds workArea() = 0;

    // Sets the main window's outer bounds, frame and caption included. When
    // its size changes, the front end runs the form's resize handler.
    virtual void setWindowBounds(Bounds bounds) = 0;

    // Closes the main window, which ends the program.
    virtual void close() = 0;

    // A modal message box owned by the main window that shows box as it is
    // (MessageBoxes.hpp), with one OK button; returns when the user has
    // closed it. The state's announcement waits while it is open
    // (PendingAnnouncement::boxOpened).
    virtual void showMessageBox(const MessageBoxContent& box) = 0;

    // The clipboard's Unicode text as the clipboard gives it, a NUL and what
    // follows it included (the form ends the text at its first NUL), or an
    // empty string when it holds none. Throws PlatformError when the
    // clipboard cannot be opened.
    virtual std::u16string clipboardText() = 0;

    // Empties the clipboard and puts the picture on it as one bitmap of its
    // size, exactly as last painted; beside it, where the platform has one,
    // a vector drawing of modules (the painted symbol's, empty when none) of
    // the picture's width as its nominal size.
    virtual void copyPictureToClipboard(const ModuleGrid& modules) = 0;

    // Drags the picture out of the window, carrying what copyPictureToClipboard
    // puts on the clipboard; returns when it is dropped or cancelled.
    virtual void dragPicture(const ModuleGrid& modules) = 0;
};

}  // namespace vellumark
