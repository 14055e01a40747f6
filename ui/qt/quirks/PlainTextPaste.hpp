// PlainTextPaste: the memo inserts what is pasted or dropped itself.
// What: Qt 6.4's text box takes the first of the pasted data's formats
//   without looking whether there is one (QWidgetTextControl::
//   insertFromMimeData reads formats().first()). The clipboard's data lists
//   no formats while no program owns the clipboard, which is the moment a
//   copying program or a clipboard manager hands it over, or when its owner
//   goes away during the read: a Ctrl+V then crashed the program (SIGSEGV
//   in insertFromMimeData) and the memo's text was lost with it. Qt's own
//   read of an owner that does not answer also waits 5 s per request. The
//   memo inserts the text itself instead, read as the start-up read is
//   (pastedText in QtClipboard.hpp: the owner asked within 1 s), as plain
//   text: in place of the selection, one step to undo, one change of the
//   text. A text offered as Markdown first is pasted as the text it is.
// Measured: Qt 6.4.2 (Debian 12) on Xvfb, the owner replaced and Ctrl+V
//   0.3 s later: 10 crashes in 12 tries before; a Ctrl+V with no owner at
//   all crashed every time. Qt 6.8 looks whether the list is empty itself.
// Detection: none: every paste and drop into the memo takes this way, on
//   every Qt and platform, so that no paste waits longer than the start-up
//   read.
// Test: qt_paste_end_to_end, qt_paste_end_to_end.openbox,
//   qt_wayland_paste_end_to_end.sway, qt_window_tests (MemoPaste.*).
#pragma once

#include <QString>

class QPlainTextEdit;

namespace vellumark {

struct PlainTextPaste {
    // Inserts text into memo as a paste: in place of its selection, as one
    // step to undo, with the caret after it and in view. An empty text
    // changes nothing, the selection included.
    static void insert(QPlainTextEdit& memo, const QString& text);
};

}  // namespace vellumark
