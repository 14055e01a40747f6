#!/usr/bin/python3
"""Takes the X display's CLIPBOARD and never answers a request for it.

Prints "owner" once it holds the selection, then sleeps until killed, reading
no event: every SelectionRequest stays unanswered.
"""
import sys
import time

from Xlib import X, display

screen_display = display.Display()
window = screen_display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard = screen_display.intern_atom("CLIPBOARD")
window.set_selection_owner(clipboard, X.CurrentTime)
screen_display.sync()
if screen_display.get_selection_owner(clipboard) != window:
    sys.exit("could not take CLIPBOARD")
print("owner", flush=True)
while True:
    time.sleep(3600)
