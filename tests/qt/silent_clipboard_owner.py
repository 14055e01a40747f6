#!/usr/bin/python3
"""Takes the X display's CLIPBOARD and never answers a request for its data.

Prints "owner" once it holds the selection. Plain, it then sleeps until
killed, reading no event: every SelectionRequest stays unanswered. With
--answer-targets it answers TARGETS (a text as UTF8_STRING) and nothing else,
as a relay does (XWayland answers TARGETS from the offer of a Wayland owner
that never sends the data).
"""
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

screen_display = display.Display()
window = screen_display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard = screen_display.intern_atom("CLIPBOARD")
window.set_selection_owner(clipboard, X.CurrentTime)
screen_display.sync()
if screen_display.get_selection_owner(clipboard) != window:
    sys.exit("could not take CLIPBOARD")
print("owner", flush=True)
if "--answer-targets" not in sys.argv[1:]:
    while True:
        time.sleep(3600)

targets = screen_display.intern_atom("TARGETS")
offered = [targets, screen_display.intern_atom("UTF8_STRING")]
while True:
    request = screen_display.next_event()
    if request.type != X.SelectionRequest or request.target != targets:
        continue
    request.requestor.change_property(request.property, Xatom.ATOM, 32, offered)
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=request.property))
    screen_display.flush()
