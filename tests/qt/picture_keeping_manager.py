#!/usr/bin/python3
"""A clipboard manager of the test's own that keeps a picture, through the
freedesktop.org hand-over and nothing else.

Usage: picture_keeping_manager.py KEPT_PNG

It owns CLIPBOARD_MANAGER and prints "manager" once it does. When a client
converts CLIPBOARD_MANAGER to SAVE_TARGETS (as a program does when it quits
while it owns CLIPBOARD), it asks the owner of CLIPBOARD for its TARGETS and
then for image/png, writes the PNG to KEPT_PNG, answers the client, and owns
CLIPBOARD from then on, serving that PNG. It never reads the clipboard
otherwise: a picture that is kept went through the hand-over. Each step is
printed on a line of its own ("save-targets", "targets: ...", "kept N bytes",
"refused: why") for the test's log.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

kept_path = sys.argv[1]
x = display.Display()
atom = x.intern_atom
CLIPBOARD, MANAGER_SELECTION = atom("CLIPBOARD"), atom("CLIPBOARD_MANAGER")
TARGETS, SAVE_TARGETS, INCR = atom("TARGETS"), atom("SAVE_TARGETS"), atom("INCR")
PNG = atom("image/png")
# Properties on the manager's window that the owner's answers arrive in.
TARGETS_PROPERTY, PNG_PROPERTY = atom("_KEEPER_TARGETS"), atom("_KEEPER_PNG")

window = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                       event_mask=X.PropertyChangeMask)
window.set_selection_owner(MANAGER_SELECTION, X.CurrentTime)
x.sync()
if x.get_selection_owner(MANAGER_SELECTION) != window:
    sys.exit("could not take CLIPBOARD_MANAGER")
print("manager", flush=True)

saving = None      # the SAVE_TARGETS request being served
incoming = None    # the PNG's pieces while the owner sends it with INCR
kept = None        # the PNG served as CLIPBOARD


def say(line):
    print(line, flush=True)


def answer(request, ok):
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=request.property if ok else X.NONE))
    x.flush()


def finish_saving(png):
    global saving, kept
    if png is None:
        answer(saving, False)
    else:
        with open(kept_path, "wb") as out:
            out.write(png)
        say(f"kept {len(png)} bytes")
        kept = png
        window.set_selection_owner(CLIPBOARD, X.CurrentTime)
        answer(saving, True)
    saving = None


def refuse(why):
    say(f"refused: {why}")
    finish_saving(None)


def serve_clipboard(request):
    if kept is None:
        answer(request, False)
    elif request.target == TARGETS:
        request.requestor.change_property(request.property, Xatom.ATOM, 32, [TARGETS, PNG])
        answer(request, True)
    elif request.target == PNG and len(kept) < 200_000:
        # A request holds at most 256 KiB; a symbol's PNG is far smaller.
        request.requestor.change_property(request.property, PNG, 8, kept)
        answer(request, True)
    else:
        answer(request, False)


while True:
    e = x.next_event()
    if e.type == X.SelectionRequest and e.selection == MANAGER_SELECTION:
        if e.target == SAVE_TARGETS and saving is None:
            say("save-targets")
            saving = e
            window.convert_selection(CLIPBOARD, TARGETS, TARGETS_PROPERTY, X.CurrentTime)
        elif e.target == TARGETS:
            e.requestor.change_property(e.property, Xatom.ATOM, 32, [TARGETS, SAVE_TARGETS])
            answer(e, True)
        else:
            answer(e, False)
    elif e.type == X.SelectionRequest and e.selection == CLIPBOARD:
        serve_clipboard(e)
    elif e.type == X.SelectionClear and e.atom == CLIPBOARD:
        kept = None  # another program copied: the kept picture is not the clipboard any more
    elif e.type == X.SelectionNotify and saving is not None:
        if e.property == X.NONE:
            refuse(f"the owner did not convert {x.get_atom_name(e.target)}")
            continue
        reply = window.get_full_property(e.property, X.AnyPropertyType)
        window.delete_property(e.property)
        if e.target == TARGETS:
            offered = [x.get_atom_name(a) for a in (reply.value if reply else [])]
            say("targets: " + " ".join(offered))
            if "image/png" not in offered:
                refuse("no image/png among the targets")
            else:
                window.convert_selection(CLIPBOARD, PNG, PNG_PROPERTY, X.CurrentTime)
        elif reply is not None and reply.property_type == INCR:
            incoming = bytearray()
        else:
            finish_saving(bytes(reply.value) if reply else None)
    elif (e.type == X.PropertyNotify and incoming is not None and e.atom == PNG_PROPERTY
          and e.state == X.PropertyNewValue):
        piece = window.get_full_property(PNG_PROPERTY, X.AnyPropertyType)
        window.delete_property(PNG_PROPERTY)
        if piece is not None and len(piece.value):
            incoming += bytes(piece.value)
        else:
            png, incoming = bytes(incoming), None
            finish_saving(png)
