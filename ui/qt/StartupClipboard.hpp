// The clipboard's text at start, from the clipboard to the form, in one
// place. The form reads it in its OnCreate (Platform::clipboardText); where
// that read is too early for the desktop, the compositor's own clipboard is
// read instead (quirks/DataControlClipboard), or the text is handed to the
// form once it becomes readable after the window is shown
// (quirks/LateClipboardText), the window showing nothing until then where
// the desktop quirks say so.
#pragma once

#include <chrono>
#include <string>

#include "Platform.hpp"
#include "Unit1.hpp"
#include "quirks/LateClipboardText.hpp"

class QWidget;

namespace vellumark {

class DesktopQuirks;

class StartupClipboard {
public:
    // window is the main window, platform the form's Platform over it (a
    // failed late read is shown there), form the form that takes the text,
    // quirks the window's (around a late text). lateWait: see
    // LateClipboardText.
    StartupClipboard(QWidget& window, Platform& platform, TFormVellumark& form,
                     DesktopQuirks& quirks, std::chrono::milliseconds lateWait);
    ~StartupClipboard();
    StartupClipboard(const StartupClipboard&) = delete;
    StartupClipboard& operator=(const StartupClipboard&) = delete;

    // The clipboard's text for the form, empty when it holds none. The first
    // read, the form's OnCreate before the window is first shown, goes
    // through data control where the compositor offers it, since Qt's would
    // find nothing yet; every later read is Qt's. Throws PlatformError when
    // the clipboard cannot be read.
    std::u16string text();

    // After the form's OnCreate: where the memo is still empty and the
    // desktop may withhold the clipboard until the window's focus, the text
    // is handed to the form (TakeClipboardText) once it becomes readable.
    void afterFormCreate();

    // The user edited the memo: nothing is handed to the form any more.
    void userEdited();

    // Whether a clipboard text that becomes readable now would still be
    // handed to the form.
    bool waiting() const { return late_->armed(); }

private:
    // Hands the clipboard's text to the form; whether the memo holds a text
    // afterwards. A clipboard that cannot be read is shown in the standard
    // box and not read again.
    bool handOverLate();

    Platform& platform_;
    TFormVellumark& form_;
    DesktopQuirks& quirks_;
    LateClipboardText* late_;  // a child of the window
    bool firstRead_ = true;
    // The first read went through data control: the clipboard was not
    // withheld, and nothing comes late.
    bool readThroughDataControl_ = false;
};

}  // namespace vellumark
