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


def describe(obj):
    line = "%s '%s'" % (obj.getRoleName(), obj.name)
    text = text_of(obj)
    if text and text != obj.name:
        line += " text '%s'" % text
    if obj.description:
        line += " (%s)" % obj.description
    states = obj.getState()
    line += "".join(" " + word for state, word in STATES if states.contains(state))
    if obj.getAttributes() and "live:polite" in obj.getAttributes():
        line += " live"
    if obj.getRole() == pyatspi.ROLE_TABLE:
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
                out.write("focus %s '%s'\n" % (source.getRoleName(), source.name))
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
