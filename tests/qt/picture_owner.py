#!/usr/bin/python3
"""Owns the X display's CLIPBOARD with a picture until it is killed, then
leaves without a hand-over, as a program that copied a picture and quit
without a clipboard manager's help: what a manager keeps afterwards it took
by itself.

Usage: picture_owner.py PNG

It offers TARGETS, TIMESTAMP and image/png: the picture among other
targets, as Qt offers one (a manager may keep all but one of the targets it
fetched; xfce4-clipman 1.6.2 drops the first). Prints "owner" once it owns
CLIPBOARD and "served TARGET" for each request it answered.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

with open(sys.argv[1], "rb") as f:
    png = f.read()
x = display.Display()
CLIPBOARD, TARGETS = x.intern_atom("CLIPBOARD"), x.intern_atom("TARGETS")
TIMESTAMP, PNG = x.intern_atom("TIMESTAMP"), x.intern_atom("image/png")

window = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                       event_mask=X.PropertyChangeMask)
# The time of ownership, for TIMESTAMP: that of a change of the window's own
# property.
window.change_property(TIMESTAMP, Xatom.INTEGER, 32, [0])
while True:
    e = x.next_event()
    if e.type == X.PropertyNotify:
        owned_at = e.time
        break
window.set_selection_owner(CLIPBOARD, owned_at)
x.sync()
if x.get_selection_owner(CLIPBOARD) != window:
    sys.exit("could not take CLIPBOARD")
print("owner", flush=True)

answers = {
    TARGETS: (Xatom.ATOM, 32, [TARGETS, TIMESTAMP, PNG]),
    TIMESTAMP: (Xatom.INTEGER, 32, [owned_at]),
    PNG: (PNG, 8, png),
}
while True:
    e = x.next_event()
    if e.type == X.SelectionClear:
        sys.exit(0)
    if e.type != X.SelectionRequest:
        continue
    answer = answers.get(e.target) if e.selection == CLIPBOARD else None
    if answer is not None:
        e.requestor.change_property(e.property, *answer)
        print(f"served {x.get_atom_name(e.target)}", flush=True)
    e.requestor.send_event(event.SelectionNotify(
        time=e.time, requestor=e.requestor, selection=e.selection, target=e.target,
        property=e.property if answer is not None else X.NONE))
    x.flush()
