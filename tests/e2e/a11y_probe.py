#!/usr/bin/python3
"""What a screen reader finds of the game on the accessibility bus.

  a11y_probe.py tree          the game's tree, one object a line, indented
  a11y_probe.py events FILE   the focus moving and the announcements, one a
                              line into FILE, until killed

A line reads: role 'name', then what there is of text 'typed',
(description), the focused and selected states, live, and a table's rows
by columns. Exits 3 when the game is not on the bus (yet).
"""
import sys

import pyatspi

STATES = [(pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_SELECTED, "selected")]
# The roles' names as Debian 12's AT-SPI gives them, whatever the release:
# later ones name a push button "button", which is the same role.
ROLE_NAMES = {
    pyatspi.ROLE_APPLICATION: "application",
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_TABLE: "table",
    pyatspi.ROLE_TABLE_CELL: "table cell",
    pyatspi.ROLE_LIST: "list",
    pyatspi.ROLE_LIST_ITEM: "list item",
    pyatspi.ROLE_NOTIFICATION: "notification",
}


def game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Letrivo":
            return app
    return None


def text_of(obj):
    try:
        return obj.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def role_name(obj):
    return ROLE_NAMES.get(obj.getRole(), obj.getRoleName())


def describe(obj):
    line = "%s '%s'" % (role_name(obj), obj.name)
    text = text_of(obj)
    if text and text != obj.name:
        line += " text '%s'" % text
    if obj.description:
        line += " (%s)" % obj.description
    states = obj.getState()
    line += "".join(" " + word for state, word in STATES if states.contains(state))
    if obj.getAttributes() and "live:polite" in obj.getAttributes():
        line += " live"
    if "Table" in pyatspi.listInterfaces(obj):
        table = obj.queryTable()
        line += " %dx%d" % (table.nRows, table.nColumns)
    return line


def tree(obj, depth=0):
    print("  " * depth + describe(obj))
    for child in obj:
        if child is not None:
            tree(child, depth + 1)


def events(path):
    out = open(path, "a", buffering=1)

    def heard(event):
        try:
            if event.host_application.name != "Letrivo" or not event.detail1:
                return
            source = event.source
            if event.type.endswith("focused"):
                out.write("focus %s '%s'\n" % (role_name(source), source.name))
            elif source.getRole() == pyatspi.ROLE_NOTIFICATION:
                out.write("announce '%s'\n" % source.name)
        except Exception:  # an object gone meanwhile says nothing
            pass

    pyatspi.Registry.registerEventListener(
        heard, "object:state-changed:focused", "object:state-changed:showing")
    out.write("listening\n")
    pyatspi.Registry.start()


def main():
    if sys.argv[1:2] == ["events"]:
        events(sys.argv[2])
        return 0
    app = game()
    if app is None:
        return 3
    tree(app)
    return 0


sys.exit(main())
