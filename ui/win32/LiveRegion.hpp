// A control that screen readers treat as a polite live region: when told of
// a change, they read the control's accessible name, once the user is idle,
// without moving the focus. Windows learns the setting from an annotation of
// the control's client object (UI Automation's LiveSetting through oleacc's
// IAccPropServices), which screen readers reading UI Automation see, and the
// change itself is EVENT_OBJECT_LIVEREGIONCHANGED.
#pragma once

#include <windows.h>

// Windows 8's event, which the headers hide behind a _WIN32_WINNT above the
// one this program asks for; older systems pass it on to listeners unknown.
#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace vellumark::win32 {

// Annotates control's client object as a polite live region. Needs COM on
// the calling thread. Returns what oleacc answered: a failure leaves the
// control as it was, and the change events still reach WinEvent listeners.
HRESULT markPoliteLiveRegion(HWND control);

// Removes the annotation; oleacc keeps it otherwise after the control is
// gone. Call while the control still exists (at WM_NCDESTROY at the latest).
void unmarkLiveRegion(HWND control);

// Tells screen readers that the live region changed: they read its name now.
void notifyLiveRegionChange(HWND control);

}  // namespace vellumark::win32
