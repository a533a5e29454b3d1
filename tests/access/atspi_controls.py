#!/usr/bin/python3
# A screen reader's view of the standard controls' form (tests/access/controls_form.h) over the
# desktop's accessibility bus, through pyatspi: the tree's roles, names, states and values,
# then the check box toggled, a radio button picked and the scroll bar's value set, each seen
# in the controls' states and in the status label the program's event handlers write.
# Prints one line per check; exits 1 on the first failure.
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def check(cond, msg):
    if not cond:
        fail(msg)
    print("ok:", msg)


def pump(seconds):
    ctx = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not ctx.iteration(False):
            time.sleep(0.01)


def wait_for(pred, seconds=5.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if pred():
                return True
        except GLib.Error:
            pass
        pump(0.05)
    return False


def states(acc):
    return set(acc.getState().getStates())


def by_id(acc, ident):
    if acc.get_accessible_id() == ident:
        return acc
    for i in range(acc.childCount):
        hit = by_id(acc[i], ident)
        if hit is not None:
            return hit
    return None


desktop = pyatspi.Registry.getDesktop(0)
app = None


def find_app():
    global app
    for a in desktop:
        if a is not None and a.name == "Controls":
            app = a
            return True
    return False


check(wait_for(find_app, 10), "the program is on the desktop as an application")
frame = app[0]
check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Controls", "its frame is Controls")
options, grid, zoom, label, size, status = (by_id(frame, n) for n in
                                           ("Options", "Grid", "Zoom", "ZoomLabel", "Size", "Status"))
check(options.getRole() == pyatspi.ROLE_GROUPING and options.name == "Options", "the group box is a grouping, Options")
check(grid.getRole() == pyatspi.ROLE_CHECK_BOX and grid.name == "Show grid" and grid.parent == options,
      "the check box is in it, named Show grid")
check(pyatspi.STATE_CHECKABLE in states(grid) and pyatspi.STATE_CHECKED not in states(grid), "it is clear")
action = grid.queryAction()
check(action.nActions == 1 and action.getName(0) == "toggle" and action.getKeyBinding(0) == "<Alt>g",
      "its action is toggle, its key Alt+G")
check(zoom.getRole() == pyatspi.ROLE_SCROLL_BAR and zoom.name == "Zoom" and pyatspi.STATE_HORIZONTAL in states(zoom),
      "the scroll bar is horizontal, named Zoom by its static text")
rel = [r for r in zoom.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
check(len(rel) == 1 and rel[0].getTarget(0) == label, "it is labelled by the static text")
check(label.getRole() == pyatspi.ROLE_LABEL and label.queryText().getText(0, -1) == "Zoom", "the static text is a label")
value = zoom.queryValue()
check((value.minimumValue, value.maximumValue, value.currentValue, value.minimumIncrement) == (0, 91, 0, 2),
      "its value is 0 in 0..91 in steps of 2")
check(size.getRole() == pyatspi.ROLE_GROUPING and size.name == "Size" and size.childCount == 3,
      "the radio group is a grouping of three")
radios = [size[i] for i in range(3)]
check([r.name for r in radios] == ["Small", "Medium", "Large"] and
      all(r.getRole() == pyatspi.ROLE_RADIO_BUTTON for r in radios), "its children are the radio buttons")
check([pyatspi.STATE_CHECKED in states(r) for r in radios] == [True, False, False], "Small is checked")
check(status.name == "clicks 0 size 0 zoom 0 scrolls 0 presses 0", "the status label: %s" % status.name)

events = []


def on_event(e):
    events.append((e.type, e.source.name if e.source else None, e.detail1))


for t in ["object:state-changed:checked", "object:property-change:accessible-value",
          "object:property-change:accessible-name"]:
    pyatspi.Registry.registerEventListener(on_event, t)
pump(0.3)

check(action.doAction(0), "toggling the check box through its action")
check(wait_for(lambda: pyatspi.STATE_CHECKED in states(grid)), "it is checked")
check(wait_for(lambda: status.name.startswith("clicks 1 ")), "its OnClick ran once: %s" % status.name)
check(wait_for(lambda: ("object:state-changed:checked", "Show grid", 1) in events), "a checked event came")

large = radios[2].queryAction()
check(large.getName(0) == "click" and large.doAction(0), "picking Large through its action")
check(wait_for(lambda: [pyatspi.STATE_CHECKED in states(r) for r in radios] == [False, False, True]),
      "Large is checked, the others not")
check(wait_for(lambda: " size 2 " in status.name), "the group's ItemIndex is 2: %s" % status.name)

value.currentValue = 40
check(wait_for(lambda: zoom.queryValue().currentValue == 40), "the scroll bar's value set to 40")
check(wait_for(lambda: " zoom 40 scrolls 1 " in status.name), "OnScroll and OnChange ran: %s" % status.name)
check(wait_for(lambda: any(e[0] == "object:property-change:accessible-value" for e in events)),
      "a value-change event came")
value.currentValue = 1e9
check(wait_for(lambda: zoom.queryValue().currentValue == 91), "a value past the end is kept at 91")
print("all checks passed")
