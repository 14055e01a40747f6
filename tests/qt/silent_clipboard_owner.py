#!/usr/bin/python3
"""Takes the X display's CLIPBOARD and never answers a request for its data.

Prints "owner" once it holds the selection, then "request TARGET TIME" as
each request comes (TIME in seconds since the epoch), for a test to time the
requestor's wait from its first request. Plain, it answers none: every
SelectionRequest stays unanswered. With --answer-targets it answers TARGETS
(a text as UTF8_STRING) and nothing else, as a relay does (XWayland answers
TARGETS from the offer of a Wayland owner that never sends the data).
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

answers_targets = "--answer-targets" in sys.argv[1:]
targets = screen_display.intern_atom("TARGETS")
offered = [targets, screen_display.intern_atom("UTF8_STRING")]
while True:
    request = screen_display.next_event()
    if request.type != X.SelectionRequest:
        continue
    print(f"request {screen_display.get_atom_name(request.target)} {time.time():.3f}", flush=True)
    if not answers_targets or request.target != targets:
        continue
    request.requestor.change_property(request.property, Xatom.ATOM, 32, offered)
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=request.property))
    screen_display.flush()
