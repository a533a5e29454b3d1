#!/usr/bin/python3
# A screen reader's view of the demo over the desktop's accessibility bus, through pyatspi:
#   atspi_client.py SCALE WINDOW_X WINDOW_Y START.json DISPONE.json A11Y_BUS_ADDRESS [--tree-only]
# finds the application, walks its tree (roles, names, states, and extents that must equal the
# headless dumps' bounds at the scale, on the window's place on the screen), presses "Dispone"
# through its action and sees the strip go where the dump after "Dispone" has it, follows the
# focus as xdotool presses Tab, reads the strip as a list with the current page selected and
# selects another page, sets the divider's value, then sends requests no client should send.
# Prints one line per check; exits 1 on the first failure.
import json
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

scale = int(sys.argv[1])
win_x, win_y = int(sys.argv[2]), int(sys.argv[3])
start_dump = json.load(open(sys.argv[4]))
dispone_dump = json.load(open(sys.argv[5]))
bus_address = sys.argv[6]
tree_only = "--tree-only" in sys.argv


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


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def states(acc):
    return set(acc.getState().getStates())


# ---- Find the application --------------------------------------------------------------------
desktop = pyatspi.Registry.getDesktop(0)
app = None


def find_app():
    global app
    for a in desktop:
        if a is not None and a.name == "Form1":
            app = a
            return True
    return False


check(wait_for(find_app, 10), "the demo is on the desktop as an application")
check(app.getRoleName() == "application" and app.childCount == 1, "the application has one frame")
frame = app[0]
check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Form1", "the frame is Form1")
check(pyatspi.STATE_ACTIVE in states(frame), "the frame is active")
form = start_dump["form"]
check(extents(frame) == (win_x, win_y, form["ClientWidth"] * scale, form["ClientHeight"] * scale),
      "the frame covers the window's client area on the screen: %s" % (extents(frame),))

# The roles a class may have: the component's parts say what they stand for.
ROLES = {"TOutBox": {pyatspi.ROLE_PANEL}, "TPanel": {pyatspi.ROLE_PANEL, pyatspi.ROLE_SEPARATOR},
         "TLabel": {pyatspi.ROLE_LABEL}, "TSpeedButton": {pyatspi.ROLE_PUSH_BUTTON},
         "TBitBtn": {pyatspi.ROLE_PUSH_BUTTON}, "TImage": {pyatspi.ROLE_IMAGE, pyatspi.ROLE_LIST_ITEM},
         "TScrollBox": {pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_LIST}}


def compare(node, acc, origin, path, dump):
    """The dump's control (node) and the accessible object (acc) at the same place of the tree;
    origin is the control's parent's client origin on the screen."""
    x, y = origin[0] + node["left"] * scale, origin[1] + node["top"] * scale
    want = (x, y, node["width"] * scale, node["height"] * scale)
    if extents(acc) != want:
        fail("%s: extents %s, the dump says %s" % (path, extents(acc), want))
    if node["class"] in ROLES and acc.getRole() not in ROLES[node["class"]]:
        fail("%s: role %s" % (path, acc.getRoleName()))
    if node["name"] and acc.get_accessible_id() != node["name"]:
        fail("%s: id %s" % (path, acc.get_accessible_id()))
    kids = [k for k in node["children"] if k["class"] != "TShape"]  # the frame is left out
    controls = [acc[i] for i in range(acc.childCount) if acc[i].getRole() != pyatspi.ROLE_SCROLL_BAR]
    if len(kids) != len(controls):
        fail("%s: %d children, the dump has %d" % (path, len(controls), len(kids)))
    count = 1
    for k, a in zip(kids, controls):
        count += compare(k, a, (x, y), path + "/" + (k["name"] or k["class"]), dump)
    return count


def compare_tree(dump, what):
    root = dump["tree"]
    n = 0
    for k, a in zip(root["children"], [frame[i] for i in range(frame.childCount)]):
        n += compare(k, a, (win_x, win_y), k["name"], dump)
    check(n >= 18, "%s: %d controls match the dump in role, name and extents" % (what, n))


compare_tree(start_dump, "at the start")

outbox = [frame[i] for i in range(frame.childCount) if frame[i].get_accessible_id() == "OutBox1"][0]
strip = [outbox[i] for i in range(outbox.childCount) if outbox[i].getRole() == pyatspi.ROLE_LIST][0]
divider = [outbox[i] for i in range(outbox.childCount) if outbox[i].getRole() == pyatspi.ROLE_SEPARATOR][0]
buttons = {}
for i in range(frame.childCount):
    for j in range(frame[i].childCount):
        b = frame[i][j]
        if b.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            buttons[b.name] = b
check(sorted(buttons) == sorted(["+", "-", "Aggiunge pagina", "Dispone", "Rimuove pagina"]), "the five buttons by name")
check(pyatspi.STATE_FOCUSED in states(buttons["Dispone"]), '"Dispone" has the focus')
sel = strip.querySelection()
check(sel.nSelectedChildren == 1 and sel.getSelectedChild(0).name == "Page 1" and sel.isChildSelected(0),
      "the strip is a list whose selected item is the current page, Page 1")
check([strip[i].name for i in range(strip.childCount)] == ["Page 1", "Page 2"], "its items are Page 1 and Page 2")
if tree_only:
    sys.exit(0)

# ---- Events ----------------------------------------------------------------------------------
events = []


def on_event(e):
    events.append((e.type, e.source.name if e.source else None, e.detail1))


for t in ["object:state-changed:focused", "focus:", "object:children-changed", "object:state-changed:selected",
          "object:property-change:accessible-value"]:
    pyatspi.Registry.registerEventListener(on_event, t)
pump(0.3)

# ---- "Dispone" through its action ------------------------------------------------------------
action = buttons["Dispone"].queryAction()
check(action.nActions == 1 and action.getName(0) == "click" and action.getKeyBinding(0) == "",
      'the action of "Dispone" is click')
before = extents(strip)
check(action.doAction(0), 'pressing "Dispone" through its action')


def strip_moved():
    return extents(strip) != before


check(wait_for(strip_moved), "the strip moved: %s -> %s" % (before, extents(strip)))
compare_tree(dispone_dump, 'after "Dispone"')
check(pyatspi.STATE_HORIZONTAL in states(divider), "the divider lies across now")

# ---- Focus follows Tab ----------------------------------------------------------------------
events.clear()
subprocess.run(["xdotool", "key", "Tab"], check=True)


def focus_moved():
    return ("object:state-changed:focused", "Rimuove pagina", 1) in events


check(wait_for(focus_moved), 'Tab: a focus event for "Rimuove pagina" (%s)' % events)
check(("object:state-changed:focused", "Dispone", 0) in events, '"Dispone" reported losing the focus')
check(pyatspi.STATE_FOCUSED in states(buttons["Rimuove pagina"]), '"Rimuove pagina" has the focus state')

# ---- Selecting another page ------------------------------------------------------------------
events.clear()
check(sel.selectChild(1), "selecting Page 2 in the list")
check(wait_for(lambda: sel.isChildSelected(1) and not sel.isChildSelected(0)), "Page 2 is selected, Page 1 not")
check(sel.getSelectedChild(0).name == "Page 2", "the selected child is Page 2")
check(wait_for(lambda: ("object:state-changed:selected", "Page 2", 1) in events), "a selection event for Page 2")

# ---- The divider's value ---------------------------------------------------------------------
value = divider.queryValue()
check(value.currentValue == 100 and value.minimumValue == 0 and value.maximumValue > 100,
      "the divider's value is the strip size, 100, in 0..%g" % value.maximumValue)
strip_h = extents(strip)[3]
value.currentValue = 60
check(wait_for(lambda: divider.queryValue().currentValue == 60), "the divider's value set to 60")
check(wait_for(lambda: extents(strip)[3] == 59 * scale and extents(divider)[1] == extents(outbox)[1] + 60 * scale),
      "the strip is 59 pixels high and the divider 60 pixels down (the strip was %d high)" % strip_h)
check(wait_for(lambda: any(e[0] == "object:property-change:accessible-value" for e in events)),
      "a value-change event came")

# ---- Component, Text and a scroll bar's Value ------------------------------------------------
x, y, w, h = extents(buttons["Dispone"])
hit = frame.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
check(hit is not None and hit.name == "Dispone", "the object at the middle of \"Dispone\" is \"Dispone\"")
check(frame.queryComponent().contains(x, y, pyatspi.DESKTOP_COORDS), "the frame contains the button's corner")
events.clear()
check(buttons["Dispone"].queryComponent().grabFocus(), 'grabbing the focus for "Dispone"')
check(wait_for(lambda: ("object:state-changed:focused", "Dispone", 1) in events), '"Dispone" has the focus again')
label = None
page_area = [outbox[i] for i in range(outbox.childCount) if outbox[i].getRole() == pyatspi.ROLE_SCROLL_PANE][0]
for i in range(page_area.childCount):
    for j in range(page_area[i].childCount):
        if page_area[i][j].name == "Pagina numero 2":
            label = page_area[i][j]
text = label.queryText()
check(text.characterCount == 15 and text.getText(0, -1) == "Pagina numero 2" and text.getText(7, 13) == "numero",
      "a label's text through Text")
check(label.getRelationSet() == [] or all(r.getRelationType() != pyatspi.RELATION_LABEL_FOR for r in label.getRelationSet()),
      "a label that points at nothing labels nothing")
bars = [page_area[i] for i in range(page_area.childCount) if page_area[i].getRole() == pyatspi.ROLE_SCROLL_BAR]
vertical = [b for b in bars if pyatspi.STATE_VERTICAL in states(b)]
check(len(vertical) == 1, "the page area has a vertical scroll bar")
bar = vertical[0].queryValue()
top = extents(label)[1]
bar.currentValue = 20
check(wait_for(lambda: vertical[0].queryValue().currentValue == 20 and extents(label)[1] == top - 20 * scale),
      "the page area's scroll bar set to 20 moves its content up by 20")

# ---- Requests no client should send ----------------------------------------------------------
conn = Gio.DBusConnection.new_for_address_sync(
    bus_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
    None, None)
# The demo's name on the bus: the connection of its process.
demo_pid = app.get_process_id()
names = conn.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames", None,
                       None, Gio.DBusCallFlags.NONE, 3000, None).unpack()[0]
owner = None
for n in names:
    if not n.startswith(":"):
        continue
    try:
        p = conn.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "GetConnectionUnixProcessID", GLib.Variant("(s)", (n,)), None, Gio.DBusCallFlags.NONE, 3000,
                           None).unpack()[0]
    except GLib.Error:
        continue
    if p == demo_pid:
        owner = n
check(owner is not None, "the demo's connection on the accessibility bus is %s" % owner)


def call(path, iface, member, args, reply_type=None):
    return conn.call_sync(owner, path, iface, member, args, reply_type, Gio.DBusCallFlags.NONE, 3000, None)


def error_of(path, iface, member, args):
    try:
        call(path, iface, member, args)
    except GLib.Error as e:
        return e.message
    return None


root = "/org/a11y/atspi/accessible/root"
for index in (2**31 - 1, -2**31, 1, -1):
    check(error_of(root, "org.a11y.atspi.Accessible", "GetChildAtIndex", GLib.Variant("(i)", (index,))),
          "child %d of the application: an error" % index)
check(error_of("/org/a11y/atspi/accessible/99999999999", "org.a11y.atspi.Component", "GetExtents",
               GLib.Variant("(u)", (0,))), "extents of an object that never was: an error")
check(error_of("/org/a11y/atspi/accessible/x1", "org.a11y.atspi.Accessible", "GetRole", None),
      "a malformed path: an error")
check(error_of(root, "org.a11y.atspi.Accessible", "GetChildAtIndex", GLib.Variant("(s)", ("x",))),
      "an argument of the wrong type: an error")

# A page removed: its item's object is gone, and asking about it is an error.
page2 = strip[1]
gone_path = page2.path
check(buttons["Rimuove pagina"].queryAction().doAction(0), 'pressing "Rimuove pagina"')
def items():
    return [strip[i].name for i in range(strip.childCount) if strip[i].getRole() == pyatspi.ROLE_LIST_ITEM]


check(wait_for(lambda: items() == ["Page 1"]), "the list has one item left, Page 1 (%s)" % items())
check(error_of(gone_path, "org.a11y.atspi.Component", "GetExtents", GLib.Variant("(u)", (0,))),
      "extents of the removed page's item: an error")
check(wait_for(lambda: any(e[0].startswith("object:children-changed:remove") for e in events)),
      "a children-removed event came")

# A flood of requests: answered in turn, the last one too; then a flood from a client that
# vanishes before the answers come, and the program still answers.
frame_path = frame.path


def flood(n, wait):
    c = Gio.DBusConnection.new_for_address_sync(
        bus_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    for i in range(n):
        c.call(owner, frame_path, "org.a11y.atspi.Accessible", "GetChildren", None, None, Gio.DBusCallFlags.NONE, -1,
               None, None, None)
    t0 = time.monotonic()
    if wait:
        r = c.call_sync(owner, frame_path, "org.a11y.atspi.Accessible", "GetChildAtIndex", GLib.Variant("(i)", (0,)),
                        None, Gio.DBusCallFlags.NONE, 60000, None)
        check(r.unpack()[0][1].startswith("/org/a11y/atspi/accessible/"),
              "%d requests at once, then one more: answered after %.2f s" % (n, time.monotonic() - t0))
    c.flush_sync(None)
    c.close_sync(None)


flood(20000, True)
flood(20000, False)
reply = call(root, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
check(reply.unpack()[0] == "Form1", "after a client that vanished with 20000 requests the program answers")
print("all checks passed")
