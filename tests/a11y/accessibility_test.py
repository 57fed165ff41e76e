#!/usr/bin/python3
"""The workbench as a screen reader meets it, through AT-SPI: every window's controls named,
described and placed as the layout's table of accessible names says (workbench-layout-json
names), the roles right (the workbench's own windows dialogs, as Qt's are), the keyboard's
About key, an error window read as an alert, and the command menu in the tree while it is open.

Runs inside an X server and a D-Bus session of its own (scripts/xvfb, dbus-run-session); Qt's
bridge is switched on by QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
Usage: accessibility_test.py PROGRAM LAYOUT_JSON_PROGRAM
"""
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ROLES = {
    "entry": "text",
    "pushButton": "push button",
    "toolButton": "push button",
    "checkBox": "check box",
    "radioButton": "radio button",
    "list": "list",
    "lines": "list",
}
# A list that can hold a million lines (the trace) is a table of one column, whose rows its
# header places by arithmetic.
MODEL_LIST_ROLE = "table"
# The roles a student operates; any of them, or anything focusable, must be in the table.
OPERATED = {"text", "push button", "check box", "radio button", "list", "table", "toggle button",
            "combo box", "spin button", "slider", "menu item"}

failures = []
alert_events = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def pump(seconds):
    """Lets the bus deliver events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, what, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = predicate()
        if found:
            return found
        pump(0.1)
    fail("timed out waiting for " + what)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "microprogram-workbench":
            return app
    return None


def top_window(app, name):
    for window in app:
        if window is not None and window.name == name and window.getState().contains(
                pyatspi.STATE_SHOWING):
            return window
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        # A list's items are checked against the list's own row of the table.
        if child.getRoleName() != "list":
            yield from descendants(child)


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def place_in(window, node):
    w, n = extents(window), extents(node)
    return (n.x - w.x, n.y - w.y, n.width, n.height)


def find(window, name):
    for node in descendants(window):
        if node.name == name:
            return node
    return None


def act(node, *names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    fail("%r has no action %s" % (node.name, " or ".join(names)))


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def check_window(app, expected):
    """Holds a showing window to its table: what it operates is named as the table says."""
    window = top_window(app, expected["accessibleName"])
    if window is None:
        fail("%s: no showing window named %r" % (expected["name"], expected["accessibleName"]))
        return None
    rows = {}
    for row in expected["controls"]:
        p = row["place"]
        role = MODEL_LIST_ROLE if row.get("model") else ROLES[row["kind"]]
        rows[(p["left"], p["top"], p["width"], p["height"], role)] = row
    met = set()
    for node in descendants(window):
        role = node.getRoleName()
        state = node.getState()
        if role not in OPERATED and not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        where = place_in(window, node)
        if state.contains(pyatspi.STATE_SHOWING):
            # A check box reports the part a click reaches: its middle lies in its row's place.
            x, y = where[0] + where[2] // 2, where[1] + where[3] // 2
            row = next((r for (left, top, width, height, r_role), r in rows.items()
                        if r_role == role and left <= x < left + width and top <= y < top + height),
                       None)
        else:
            # A hidden control has no place on the screen; it is known by its name alone.
            row = next((r for (*_, r_role), r in rows.items() if r_role == role and
                        r["accessibleName"] == node.name and (r["name"] or r["kind"]) not in met),
                       None)
        if row is None:
            fail("%s: %s %r at %s is in no row of the table" % (expected["name"], role,
                                                              node.name, where))
            continue
        met.add(row["name"] or row["kind"])
        if not node.name:
            fail("%s: %s %s has no accessible name" % (expected["name"], role, row["name"]))
        elif node.name != row["accessibleName"]:
            fail("%s: %s is named %r, the table says %r" % (expected["name"], row["name"],
                                                         node.name, row["accessibleName"]))
        if node.description != row["accessibleDescription"]:
            fail("%s: %s is described %r, the table says %r" % (
                expected["name"], row["name"], node.description, row["accessibleDescription"]))
        if row["items"]:
            items = [item.name for item in node]
            roles = {item.getRoleName() for item in node}
            if items != row["items"] or roles != {"list item"}:
                fail("%s: the list %r holds %s %r, not the table's lines" % (
                    expected["name"], node.name, roles, items[:3]))
    for row in expected["controls"]:
        if (row["name"] or row["kind"]) not in met:
            fail("%s: %s (%r) is not in the window's tree" % (expected["name"], row["name"],
                                                             row["accessibleName"]))
    print("checked %s: %d controls" % (expected["name"], len(met)), flush=True)
    return window


# The first items of the main window's command menu, as its right click opens it.
COMMAND_ITEMS = ["Такт", "Вперед", "Назад", "Автомат", "Сброс", "Список микрокоманд"]


def open_menu(app):
    for node in app:
        if node is not None and node.getRoleName() == "popup menu" and \
                node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def check_command_menu(app, main_window):
    """The right click's menu is the application's child while open, its items named."""
    box = extents(main_window)
    subprocess.run(["xdotool", "mousemove", str(box.x + 4), str(box.y + 4), "click", "3"],
                   check=True)
    menu = wait_for(lambda: open_menu(app), "the command menu in the tree")
    if menu is None:
        return
    items = [item.name for item in menu if item is not None and
             item.getRoleName() == "menu item"]
    if items[:len(COMMAND_ITEMS)] != COMMAND_ITEMS:
        fail("the command menu holds %r, not %r" % (items[:len(COMMAND_ITEMS)], COMMAND_ITEMS))
    print("command menu: %s with %d items" % (menu.getRoleName(), len(items)), flush=True)
    key("Escape")
    wait_for(lambda: open_menu(app) is None, "the command menu closed")


def on_event(event):
    try:
        if event.source is not None and event.source.getRoleName() == "alert":
            alert_events.append((event.type, event.source.name))
    except Exception:  # the source may be gone already
        pass


def main():
    program, layout_json = sys.argv[1], sys.argv[2]
    table = json.loads(subprocess.run([layout_json, "names"], check=True,
                                      capture_output=True).stdout)
    windows = {w["name"]: w for w in table["windows"]}
    pyatspi.Registry.registerEventListener(on_event, "window:activate", "object:state-changed",
                                           "object:announcement", "window:create")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    workbench = subprocess.Popen([program], env=env)
    try:
        app = wait_for(application, "the workbench on the accessibility bus")
        if app is None:
            return 1
        main_window = wait_for(lambda: top_window(app, windows["TForm1"]["accessibleName"]),
                               "the main window")
        if main_window is None:
            return 1
        check_window(app, windows["TForm1"])
        # The main window is the program's frame; the others are its dialogs.
        if main_window.getRoleName() not in ("frame", "window"):
            fail("the main window's role is %r" % main_window.getRoleName())
        check_command_menu(app, main_window)
        # Read-only views are read as such, entries as editable.
        for name, editable in (("X1", False), ("X2", False), ("X3", False),
                               ("Константа RG A", True)):
            node = find(main_window, name)
            if node is None or node.getState().contains(pyatspi.STATE_EDITABLE) != editable:
                fail("%r is not %s" % (name, "editable" if editable else "read-only"))

        # The keys reach the window under the pointer when no window manager runs.
        box = extents(main_window)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                        str(box.y + box.height // 2)], check=True)

        # "Схема" (F8): each block an accessible child named by its caption and value, the line
        # in words the window's description; Escape closes it.
        if "TForm11" in windows:
            subprocess.run(["xdotool", "search", "--name", windows["TForm1"]["accessibleName"],
                            "windowfocus", "--sync"], check=True)
            key("F8")
            diagram = wait_for(lambda: top_window(app, windows["TForm11"]["accessibleName"]),
                               "TForm11")
            if diagram is not None:
                if diagram.getRoleName() != "dialog":
                    fail("TForm11's role is %r, not dialog" % diagram.getRoleName())
                for name in ("RG A: 00000000 (0)", "Адрес микрокоманды: 000",
                             "X1 = 0: не задано", "Сумматор A+B, A+C",
                             "Связь: RG A → Сумматор"):
                    if find(diagram, name) is None:
                        fail("TForm11: no element named %r" % name)
                if not diagram.description.startswith("Шаг ещё не сделан"):
                    fail("TForm11: described %r" % diagram.description)
                subprocess.run(["xdotool", "search", "--name",
                                windows["TForm11"]["accessibleName"], "windowfocus", "--sync"],
                               check=True)
                key("Escape")
                wait_for(lambda: not top_window(app, windows["TForm11"]["accessibleName"]),
                         "TForm11 closed")

        # Each modeless window, opened by its control's action or its key, and closed again.
        for form, opener in (("TForm2", "Список микрокомманд"), ("TForm3", "Листинг памяти МК"),
                             ("TForm7", "ctrl+i"), ("TForm8", "ctrl+j"), ("TForm9", "F9"),
                             ("TForm10", "F4")):
            if form not in windows:
                continue
            if opener in ("ctrl+i", "ctrl+j", "F9", "F4"):
                # The About window's key, the trace's, the self-check's and the task's.
                subprocess.run(["xdotool", "search", "--name",
                                windows["TForm1"]["accessibleName"], "windowfocus", "--sync"],
                               check=True)
                key(opener)
            else:
                act(find(main_window, opener), "Press")
            if wait_for(lambda: top_window(app, windows[form]["accessibleName"]), form):
                check_window(app, windows[form])
                window = top_window(app, windows[form]["accessibleName"])
                if window.getRoleName() != "dialog":
                    fail("%s's role is %r, not dialog" % (form, window.getRoleName()))
                button = [n for n in descendants(window) if n.getRoleName() == "push button"]
                if button:
                    act(button[0], "Press")
                else:
                    # The trace window has no button: Escape closes it.
                    subprocess.run(["xdotool", "search", "--name",
                                    windows[form]["accessibleName"], "windowfocus", "--sync"],
                                   check=True)
                    key("Escape")
                wait_for(lambda: not top_window(app, windows[form]["accessibleName"]),
                         form + " closed")
        # The listing's lines are its items, one for each word, from address 0.
        act(find(main_window, "Листинг памяти МК"), "Press")
        listing = wait_for(lambda: top_window(app, windows["TForm3"]["accessibleName"]),
                           "the listing")
        if listing:
            lines = [n for n in descendants(listing) if n.getRoleName() == "list"][0]
            names = [item.name for item in lines]
            roles = {item.getRoleName() for item in lines}
            if (len(names) < 2 or len(set(names)) != len(names) or not all(names) or
                    roles != {"list item"} or not names[0].startswith("0 ")):
                fail("the listing's %d items %s are not its lines: %r" %
                     (len(names), roles, names[:2]))
            act([n for n in descendants(listing) if n.getRoleName() == "push button"][0],
                "Press")

        # The designer, by its button; its 132 boxes and "Принять".
        act(find(main_window, "Формирование логических условий"), "Press")
        if wait_for(lambda: top_window(app, windows["TForm4"]["accessibleName"]), "TForm4"):
            designer = check_window(app, windows["TForm4"])
            if designer.getRoleName() != "dialog":
                fail("TForm4's role is %r, not dialog" % designer.getRoleName())
            act(find(designer, "Принять"), "Press")
            wait_for(lambda: not top_window(app, windows["TForm4"]["accessibleName"]),
                     "the designer closed")

        # A word whose MO names no microoperation, stored and executed: "неверная команда",
        # announced as an alert whose name is its lines.
        for name in ("Запись", "МК"):
            act(find(main_window, name), "Toggle", "Press")
        mo = find(main_window, "Поле МО")
        # No window manager gives the main window the keyboard back: it is given directly.
        subprocess.run(["xdotool", "search", "--name", windows["TForm1"]["accessibleName"],
                        "windowfocus", "--sync"], check=True)
        mo.queryComponent().grabFocus()
        wait_for(lambda: mo.getState().contains(pyatspi.STATE_FOCUSED), "the focus in %r" % mo.name)
        key("End", "shift+Home")  # the field is full: the new digits replace the old
        subprocess.run(["xdotool", "type", "011110"], check=True)
        if not wait_for(lambda: mo.queryText().getText(0, -1) == "011110", "typing into MO"):
            fail("typing into %r made %r" % (mo.name, mo.queryText().getText(0, -1)))
        # A button's press lasts a moment (Qt's animated click) and acts as it ends: each press
        # is over before the next.
        for name in ("Такт", "Запись", "Выполнение", "Сброс", "Такт"):
            button = find(main_window, name)
            act(button, "Toggle", "Press")
            wait_for(lambda: not button.getState().contains(pyatspi.STATE_PRESSED),
                     "the press of %r over" % name)
        expected = windows["TForm6"]
        alert = wait_for(lambda: top_window(app, expected["accessibleName"]), "the error window")
        if alert is not None:
            if alert.getRoleName() != "alert":
                fail("the error window's role is %r, not alert" % alert.getRoleName())
            check_window(app, expected)
            lines = " ".join(n.name for n in descendants(alert) if n.getRoleName() == "label")
            if lines != expected["accessibleName"]:
                fail("the alert reads %r, its name is %r" % (lines, expected["accessibleName"]))
            wait_for(lambda: any(name == expected["accessibleName"] for _, name in alert_events),
                     "an event of the alert %r" % expected["accessibleName"])
            print("alert events:", sorted(set(alert_events)), flush=True)
            act(find(alert, "OK"), "Press")
    finally:
        workbench.terminate()
        workbench.wait(10)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("all windows named as the table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
