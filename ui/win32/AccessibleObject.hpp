// What MSAA (and UI Automation through it) reads for one of the window's
// controls: the standard object Windows makes for the control, with the role,
// name and description that the program gives it instead of the standard
// ones, and, where the program gives them, its default action and no
// children. A control answers WM_GETOBJECT with answerGetObject.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace vellumark::win32 {

// The message a control gets, posted, when a screen reader performs its
// default action: posted so that the action runs on the control's own thread,
// after the reader's call has returned, as the standard buttons do it.
constexpr UINT kDoDefaultActionMessage = WM_APP + 1;

// The role (a ROLE_SYSTEM_* value), name and description of one control. The
// window changes them; the objects handed out to screen readers read them, and
// may outlive the window, so they share ownership.
struct AccessibleFacts {
    long role = 0;
    std::u16string name;
    std::u16string description;
    // The name of the control's default action; when there is one, performing
    // it posts kDoDefaultActionMessage to the control. Empty: the standard
    // object's action.
    std::u16string defaultAction;
    // True when the object stands alone, without the standard object's
    // children: their text would repeat what its name says.
    bool childless = false;
};

// The answer to WM_GETOBJECT for control: for OBJID_CLIENT, an IAccessible
// over facts; for every other object, 0, which leaves the answer to Windows.
LRESULT answerGetObject(HWND control, WPARAM flags, LPARAM objectId,
                        const std::shared_ptr<const AccessibleFacts>& facts);

// Tells screen readers that the control's name (or description) has changed.
void notifyNameChange(HWND control);
void notifyDescriptionChange(HWND control);

}  // namespace vellumark::win32
