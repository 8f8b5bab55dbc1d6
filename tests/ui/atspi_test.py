#!/usr/bin/env python3
"""The built program as a screen reader meets it over AT-SPI, on the session bus and display the
caller set up (atspi_session.sh). The accessibility is switched on only after the program runs,
as when a reader starts later. Every query must answer within a second: the library's call
timeout is set to that, so a program that hangs fails the query instead of hanging the test.

Usage: atspi_test.py <scorehelper>
Prints "atspi: N passed, M failed"; exit 0 only when all passed, 77 when AT-SPI is missing."""

import subprocess
import sys
import time
import warnings

from checks import Checks

# get_text_at_offset and friends are what Orca 43 calls, deprecated or not.
warnings.filterwarnings("ignore", category=DeprecationWarning)

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
except (ImportError, ValueError) as missing:
    print(f"atspi: SKIPPED, no AT-SPI for Python ({missing})")
    sys.exit(77)

CAPTION = "Duzevu成绩统计_辅助工具"
ANSWER_WITHIN_MS = 1000
# (name of the field = its label, role, value the form starts with)
FIELDS = [
    ("卷面成绩", "text", "60"),
    ("平时成绩", "text", "0"),
    ("比例", "combo box", "3:7"),
    ("目标", "text", "60"),
    ("总分", "text", "100"),
]
BOUNDARIES = [
    Atspi.TextBoundaryType.CHAR,
    Atspi.TextBoundaryType.WORD_START,
    Atspi.TextBoundaryType.WORD_END,
    Atspi.TextBoundaryType.SENTENCE_START,
    Atspi.TextBoundaryType.SENTENCE_END,
    Atspi.TextBoundaryType.LINE_START,
    Atspi.TextBoundaryType.LINE_END,
]

check = Checks("atspi")


def timed(call, *args):
    """(result, None) or (None, why): a query slower than a second counts as no answer."""
    started = time.monotonic()
    try:
        result = call(*args)
    except GLib.Error as error:
        return None, f"no answer ({error.message})"
    took = (time.monotonic() - started) * 1000
    if took > ANSWER_WITHIN_MS:
        return None, f"answered after {took:.0f} ms"
    return result, None


def set_a11y_status(enabled):
    """What a screen reader does when it starts (org.a11y.Status on the session bus)."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for prop in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", prop, GLib.Variant("b", enabled))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def wait_for(what, find, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except GLib.Error:
            found = None
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def find_app(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_role(root, role, name=None):
    for node in descendants(root):
        if node.get_role_name() == role and (name is None or node.get_name() == name):
            return node
    return None


def whole_text(node):
    return Atspi.Text.get_text(node, 0, -1)


def expected_segment(text, offset, boundary):
    """Characters one by one; a number (no letters, no separators) is one word, sentence, line."""
    if boundary == Atspi.TextBoundaryType.CHAR:
        return (text[offset], offset, offset + 1) if offset < len(text) else ("", len(text), len(text))
    if boundary in (Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.WORD_END) and \
            not text.replace(".", "").isdigit():
        return None  # word pieces of "3:7" are the Unicode word rules': checked for consistency only
    return (text, 0, len(text))


def check_text_queries(label, node):
    text, why = timed(whole_text, node)
    if why:
        check(f"{label}: whole text", False, why)
        return
    count = Atspi.Text.get_character_count(node)
    check(f"{label}: character count", count == len(text), f"{count} for {text!r}")
    for offset in range(len(text) + 1):
        for boundary in BOUNDARIES:
            where = f"{label}: {boundary.value_nick} at {offset} of {text!r}"
            at, why = timed(Atspi.Text.get_text_at_offset, node, offset, boundary)
            if why:
                check(where, False, why)
                return  # one hang leaves the program spinning: the rest would only repeat it
            got = (at.content, at.start_offset, at.end_offset)
            check(f"{where}: consistent", at.content == text[at.start_offset:at.end_offset], str(got))
            expected = expected_segment(text, offset, boundary)
            if expected is not None:
                check(where, got == expected, f"{got}, expected {expected}")
            else:
                inside = at.start_offset <= offset < at.end_offset or offset == len(text) == at.end_offset
                check(where, inside and at.start_offset < at.end_offset, str(got))
            for side, call in (("before", Atspi.Text.get_text_before_offset),
                               ("after", Atspi.Text.get_text_after_offset)):
                piece, why = timed(call, node, offset, boundary)
                if why:
                    check(f"{where} ({side})", False, why)
                    return
                bound_ok = piece.end_offset <= at.start_offset if side == "before" else \
                    piece.start_offset >= at.end_offset
                check(f"{where} ({side})",
                      bound_ok and piece.content == text[piece.start_offset:piece.end_offset],
                      str((piece.content, piece.start_offset, piece.end_offset)))
    # The attribute runs cover the text: a reader speaks a line run by run.
    covered = 0
    while covered < len(text):
        run, why = timed(Atspi.Text.get_attribute_run, node, covered, False)
        if why:
            check(f"{label}: attribute run at {covered}", False, why)
            return
        _, start, end = run
        if not start <= covered < end:
            check(f"{label}: attribute run at {covered}", False, f"({start}, {end})")
            return
        covered = end
    check(f"{label}: attribute runs cover {text!r}", covered == len(text))


def check_window(app):
    frame = find_role(app, "frame", CAPTION)
    check("window: a frame named by the caption", frame is not None,
          str([(n.get_role_name(), n.get_name()) for n in descendants(app)][:10]))
    if frame is not None:
        check("window: its description says how to open a class table",
              frame.get_description() == "Ctrl+O opens a class table to compute; tables can also be dropped on the window.",
              repr(frame.get_description()))
    root = frame if frame is not None else app  # the fields are still worth checking
    fields = {}
    for name, role, value in FIELDS:
        node = find_role(root, role, name)
        check(f"{name}: a {role} named by its label", node is not None)
        if node is None:
            continue
        fields[name] = node
        labels = [relation.get_target(0) for relation in node.get_relation_set()
                  if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY]
        check(f"{name}: labelled by its label", [(l.get_role_name(), l.get_name()) for l in labels] == [("label", name)],
              str([(l.get_role_name(), l.get_name()) for l in labels]))
        check(f"{name}: whole value", whole_text(node) == value, repr(whole_text(node)))
        check_text_queries(name, node)
    return root, fields


def press(button):
    actions = [Atspi.Action.get_action_name(button, i) for i in range(Atspi.Action.get_n_actions(button))]
    check(f"{button.get_name()}: has a press action", "Press" in actions, str(actions))
    if "Press" in actions:
        Atspi.Action.do_action(button, actions.index("Press"))


def check_calculation(frame, fields):
    exam, target = fields.get("卷面成绩"), fields.get("目标")
    button = find_role(frame, "push button", "计算")
    check("计算: a push button", button is not None)
    if exam is None or target is None or button is None:
        return None
    check("卷面成绩: set through EditableText", Atspi.EditableText.set_text_contents(exam, "50"))
    check("目标: set through EditableText", Atspi.EditableText.set_text_contents(target, "60"))
    press(button)
    results = wait_for("results", lambda: (whole_text(fields["平时成绩"]), whole_text(fields["总分"]))
                       if whole_text(fields["平时成绩"]) == "83" else None, 5)
    check("50, 60, 3:7 give 83 and 59.90", results == ("83", "59.90"), str(results))
    notification = find_role(frame, "notification")
    check("计算: the results announced as a notification", notification is not None
          and notification.get_name() == "平时成绩 83, 总分 59.90",
          repr(notification.get_name() if notification is not None else None))
    defaults = [n.get_name() for n in descendants(frame)
                if n.get_role_name() == "push button" and n.get_state_set().contains(Atspi.StateType.IS_DEFAULT)]
    check("计算: no button claims to be the default (Enter in a field presses nothing)", defaults == [], str(defaults))
    for name in ("平时成绩", "总分"):
        check(f"{name}: described as a result", (fields[name].get_description() or "").startswith("Result:"),
              repr(fields[name].get_description()))
    return button


def check_error_box(app, fields, button):
    message = "'abc' is not a valid floating point value."
    Atspi.EditableText.set_text_contents(fields["卷面成绩"], "abc")
    press(button)
    alert = wait_for("alert", lambda: find_role(app, "alert"), 5)
    check("error box: an alert", alert is not None,
          str([(n.get_role_name(), n.get_name()) for n in descendants(app)
               if n.get_role_name() in ("dialog", "alert", "frame")]))
    if alert is None:
        return
    check("error box: the message said once, not again as the alert's description",
          message not in alert.get_description(), repr(alert.get_description()))
    label = find_role(alert, "label", message)
    check("error box: the message is a label a reader speaks", label is not None,
          str([(n.get_role_name(), n.get_name()) for n in descendants(alert)]))
    ok = find_role(alert, "push button")
    if ok is not None:
        press(ok)
    check("error box: closes with OK", wait_for("closed", lambda: None if find_role(app, "alert") else True, 5))


def main():
    program = sys.argv[1]
    Atspi.set_timeout(ANSWER_WITHIN_MS, 15000)
    # The accessibility bus runs, switched off, before the program starts.
    set_a11y_status(False)
    child = subprocess.Popen([program], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        time.sleep(1.5)  # the program is up with the accessibility off
        check("program: still running after its start", child.poll() is None, f"exit {child.poll()}")
        set_a11y_status(True)
        app = wait_for("application", lambda: find_app(child.pid), 10)
        check("switched on after the start: the program is found", app is not None)
        if app is not None:
            found = check_window(app)
            if found:
                frame, fields = found
                button = check_calculation(frame, fields)
                if button is not None and "卷面成绩" in fields:
                    check_error_box(app, fields, button)
    finally:
        child.kill()
        _, errors = child.communicate()
        if check.failures and errors:
            print("atspi: the program said:\n" + errors.decode(errors="replace"), file=sys.stderr)
    check.finish()


if __name__ == "__main__":
    main()
