#!/usr/bin/python3
# Reads the running program's accessible tree over AT-SPI, as a screen reader
# does, and checks it: each object's role, name and description in the
# language given; that typing (xdotool, through the X server) changes the
# picture's description and the status bar's text (its one label), with
# change events a screen reader hears; the picture's named actions; and that
# Tab moves the focus from the memo to the picture. Prints what a screen reader would read for each object.
# Usage: read_accessible_tree.py en|ru
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LANGUAGE = sys.argv[1]
EXPECTED = {
    "en": {
        "memo": "Text",
        "picture": "QR code",
        "blank": "No symbol: the picture is blank",
        "prompt": "Type text",
        "described": r"^Version 1, 21 × 21 modules, (\d+) pixels$",
        "status": r"^Symbols: 5, image width: (\d+)$",
        "autoscale": "Auto-scale",
        "autoscale_does": "Sizes the window to the QR code",
        "autoscale_keys": "Enter;Space",
        "copy_does": "Copies the picture to the clipboard",
    },
    "ru": {
        "memo": "Текст",
        "picture": "QR-код",
        "blank": "Кода нет: изображение пустое",
        "prompt": "Введите текст",
        "described": r"^Версия 1, 21 × 21 модуль, (\d+) пиксел(ь|я|ей)$",
        "status": r"^Количество символов: 5, ширина изображения: (\d+)$",
        "autoscale": "Автомасштаб",
        "autoscale_does": "Подгоняет размер окна под QR-код",
        "autoscale_keys": "Ввод;Пробел",
        "copy_does": "Копирует изображение в буфер обмена",
    },
}[LANGUAGE]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_frame():
    """The program's top-level frame named Vellumark, if it is on the bus."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None and top.name == "Vellumark":
                return top
    return None


def only(frame, role):
    found = [node for node in walk(frame) if node.getRole() == role]
    if not check(len(found) == 1, f"one object of role {role}, found {len(found)}"):
        for node in walk(frame):
            print("  tree: " + says(node), file=sys.stderr)
    return found[0] if found else None


def says(node):
    return f"{node.getRoleName()} | {node.name} | {node.description}"


def wait_until(predicate, seconds, what):
    """Runs the AT-SPI event loop, which hands events to the listeners, until
    predicate holds or seconds pass; when they pass first, says what it
    waited for. Whether predicate holds at the end."""
    end = time.monotonic() + seconds

    def poll():
        if predicate() or time.monotonic() > end:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(100, poll)
    pyatspi.Registry.start()
    held = bool(predicate())
    if not held:
        print(f"waited {seconds} s in vain for {what}", file=sys.stderr)
    return held


wait_until(find_frame, 30, "the program's frame on the AT-SPI bus")
frame = find_frame()
if not check(frame is not None, "no frame named Vellumark on the AT-SPI bus"):
    sys.exit(1)
check(frame.getRole() == pyatspi.ROLE_FRAME, f"the window's role is {frame.getRoleName()}")
memo = only(frame, pyatspi.ROLE_TEXT)
picture = only(frame, pyatspi.ROLE_IMAGE)
status = only(frame, pyatspi.ROLE_STATUS_BAR)
# The status bar says its text once, through its label.
status_text = only(status, pyatspi.ROLE_LABEL) if status else None
if failures:
    sys.exit(1)

print("at start:")
for node in (frame, memo, picture, status, status_text):
    print("  " + says(node))
check(memo.name == EXPECTED["memo"], f"memo named '{memo.name}'")
check(memo.getState().contains(pyatspi.STATE_EDITABLE), "the memo is not editable")
wait_until(lambda: memo.getState().contains(pyatspi.STATE_FOCUSED), 10, "the memo's focus")
check(memo.getState().contains(pyatspi.STATE_FOCUSED), "the memo has not the focus")
check(picture.name == EXPECTED["picture"], f"picture named '{picture.name}'")
check(picture.getState().contains(pyatspi.STATE_FOCUSABLE), "the picture is not focusable")
check(not status.name, f"the status bar is named '{status.name}' beside its label")
check(status_text.name == EXPECTED["prompt"], f"status bar's label says '{status_text.name}'")
# The picture's actions: auto-scale first, as a reader performs by default,
# then Copy, each with what it does and the keys that do it, in one language.
actions = picture.queryAction()
listed = [(actions.getName(i), actions.getDescription(i), actions.getKeyBinding(i))
          for i in range(actions.nActions)]
check(listed[:2] == [(EXPECTED["autoscale"], EXPECTED["autoscale_does"], EXPECTED["autoscale_keys"]),
                     ("Copy", EXPECTED["copy_does"], "Ctrl+C")],
      f"the picture's actions: {listed}")
# The window is shown and laid out: the picture says it is blank.
wait_until(lambda: picture.description == EXPECTED["blank"], 10, "the blank picture's description")
check(picture.description == EXPECTED["blank"], f"blank picture described '{picture.description}'")

# Typing: the events a screen reader listens to, then the new texts.
heard = {"status": [], "picture": []}


def listen(event):
    # Qt's events carry no text of their own: a screen reader reads the
    # object's new text when it hears the event, as done here.
    source = event.source
    if event.type.startswith("object:property-change:accessible-name") and source == status_text:
        heard["status"].append(source.name)
    if event.type.startswith("object:property-change:accessible-description") and source == picture:
        heard["picture"].append(source.description)


pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name",
                                       "object:property-change:accessible-description")
subprocess.run(["xdotool", "type", "--delay", "50", "hello"], check=True)


def typed():
    return (re.match(EXPECTED["status"], status_text.name or "") is not None and
            re.match(EXPECTED["described"], picture.description or "") is not None)


wait_until(typed, 15, "the typed text's status and description")
pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-name",
                                         "object:property-change:accessible-description")
print("after typing 'hello':")
for node in (memo, picture, status_text):
    print("  " + says(node))
width_in_status = re.match(EXPECTED["status"], status_text.name or "")
width_described = re.match(EXPECTED["described"], picture.description or "")
if check(width_in_status and width_described,
         f"after typing: status '{status_text.name}', description '{picture.description}'"):
    check(width_in_status.group(1) == width_described.group(1),
          "the description and the status give different widths")
check(any(re.match(EXPECTED["status"], text or "") for text in heard["status"]),
      f"no name-change event of the status bar's label with the new count: {heard['status']}")
check(any(re.match(EXPECTED["described"], text or "") for text in heard["picture"]),
      f"no description-change event of the picture: {heard['picture']}")
print(f"  events heard: {len(heard['status'])} status names, "
      f"{len(heard['picture'])} picture descriptions")

# Tab: the focus moves from the memo to the picture.
subprocess.run(["xdotool", "key", "Tab"], check=True)
wait_until(lambda: picture.getState().contains(pyatspi.STATE_FOCUSED), 10, "the picture's focus")
if check(picture.getState().contains(pyatspi.STATE_FOCUSED), "Tab did not move the focus to the picture"):
    print("after Tab: the picture has the focus")
text = memo.queryText()
check(text.getText(0, -1) == "hello", f"the memo holds '{text.getText(0, -1)}' after Tab")

sys.exit(1 if failures else 0)
