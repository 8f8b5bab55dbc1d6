#!/usr/bin/env python3
"""What Orca says of the program: Debian's orca on the session and display the caller set up
(atspi_session.sh), speech off, its debug output read back. Keys go in through xdotool as a
user's would: the start, a round of Tab, a new ratio, the word at the end of a field and the
error box. Prints what Orca said, phase by phase, and "orca: N passed, M failed".

Usage: orca_test.py <scorehelper>; exit 77 (skipped) when orca or xdotool is missing or Orca
does not start here."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from checks import Checks

CAPTION = "Duzevu成绩统计_辅助工具"
MESSAGE = "'abc' is not a valid floating point value."
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{")
# Orca echoes the keys typed; only what it says of the program counts.
KEY_ECHO = {"tab", "left control", "space", "home", "right", "left shift", "return", "a", "b", "c"}

check = Checks("orca")


class Skip(Exception):
    pass


def skip(reason):
    raise Skip(reason)


class Orca:
    def __init__(self, work):
        self.debug = os.path.join(work, "orca.debug")
        prefs = os.path.join(work, "prefs")
        os.makedirs(prefs)
        self.process = subprocess.Popen(
            ["orca", "--replace", "--disable", "speech", "--user-prefs", prefs, "--debug-file", self.debug],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0

    def said(self):
        try:
            with open(self.debug, encoding="utf-8", errors="replace") as log:
                return SPEECH.findall(log.read())
        except FileNotFoundError:
            return []

    def until(self, done, seconds=15):
        """What Orca said since the last call, up to where done(lines) holds. Orca buffers its
        debug file: a Shift, which changes nothing, makes it write out what it has; only once
        Orca has had time for the last key, as it speaks a caret move by the key that made it."""
        deadline = time.monotonic() + seconds
        nudged = time.monotonic() + 1.5
        while True:
            if time.monotonic() - nudged > 1:
                subprocess.run(["xdotool", "key", "shift"], check=False)
                nudged = time.monotonic()
            lines = self.said()
            new = [line for line in lines[self.heard:] if line.strip() not in KEY_ECHO]
            if done(new) or time.monotonic() > deadline:
                self.heard = len(lines)
                return new
            time.sleep(0.2)


def keys(*names, pause=0.7):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=False)
        time.sleep(pause)


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return False


def after(lines, line):
    """What was said after the last `line`; nothing when it was not said."""
    return lines[len(lines) - lines[::-1].index(line):] if line in lines else []


def spoken(lines, text):
    """Orca said `text` as a whole utterance (it adds a period or " selected.")."""
    return any(re.fullmatch(re.escape(text) + r"(\.| selected\.)?", line) for line in lines)


def main():
    program = sys.argv[1]
    for tool in ("orca", "xdotool"):
        if shutil.which(tool) is None:
            print(f"orca: SKIPPED, {tool} is not installed")
            sys.exit(77)
    work = tempfile.mkdtemp()
    orca = Orca(work)
    child = None
    try:
        # Orca is ready once it reports its start-up in the debug output; then the program starts.
        if not wait_until(lambda: "Startup complete" in open(orca.debug, errors="replace").read()
                          if os.path.exists(orca.debug) else False, 60):
            skip("Orca did not start on this machine")
        child = subprocess.Popen([program], stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = None
        for _ in range(50):
            found = subprocess.run(["xdotool", "search", "--name", f"^{CAPTION}$"], capture_output=True, text=True)
            if found.stdout.strip():
                window = found.stdout.split()[0]
                break
            time.sleep(0.1)
        check("the window appears", window is not None)
        if window is None:
            raise SystemExit(1)
        time.sleep(1)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        phases = []

        start = orca.until(lambda said: any(CAPTION in line for line in said))
        phases.append(("start", start))
        check("start: the window's title", any(CAPTION in line for line in start), str(start))

        # One key at a time, each once Orca has spoken of it: a busy Orca drops focus events
        # that newer ones overtook.
        def step(key, name_and_role, then=lambda rest: True):
            keys(key)
            return orca.until(lambda said: name_and_role in said and then(after(said, name_and_role)))

        tab = []
        round_ = (("卷面成绩", "text", "60"), ("计算", "push button", None), ("比例", "combo box", "3:7"),
                  ("目标", "text", "60"), ("总分", "text", "100"), ("平时成绩", "text", "0"))
        for name, role, value in round_:
            tab += step("Tab", f"{name} {role}.", lambda rest: len(rest) > 0 or value is None)
        phases.append(("Tab round", tab))
        for name, role, value in round_:
            check(f"Tab round: {name} {role}", f"{name} {role}." in tab, str(tab))
            if value is not None:
                check(f"Tab round: {name} with its whole value {value}",
                      spoken(after(tab, f"{name} {role}.")[:1], value), str(tab))

        step("Tab", "卷面成绩 text.")
        step("Tab", "计算 push button.")
        ratio = step("Tab", "比例 combo box.", lambda rest: len(rest) > 0)
        phases.append(("ratio", ratio))
        check("ratio: the box with its value", spoken(after(ratio, "比例 combo box.")[:1], "3:7"), str(ratio))
        word = step("Tab", "目标 text.", lambda rest: len(rest) > 0)
        # The word at the end of "60": Qt 6.4 never answered that query. What Orca says of it
        # depends on its timing, so it is shown, not checked; the error box after it shows the
        # program still answers.
        keys("Home", "ctrl+Right")
        word += orca.until(lambda said: "60" in after(said, "目标 text."), seconds=5)
        phases.append(("Home, Ctrl+Right in 目标", word))

        keys("shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a")  # 卷面成绩
        subprocess.run(["xdotool", "type", "--delay", "50", "abc"], check=False)
        keys("Tab", "space")
        error = orca.until(lambda said: any(MESSAGE in line for line in said))
        phases.append(("error box", error))
        check("error box: the message (and the program answers after the word at the end of a field)",
              any(MESSAGE in line for line in error), str(error))
        keys("Return")
        check("the program still runs", child.poll() is None)

        for phase, lines in phases:
            print(f"orca said ({phase}): " + " | ".join(lines))
    except Skip as reason:
        print(f"orca: SKIPPED, {reason}")
        sys.exit(77)
    finally:
        orca.process.kill()
        orca.process.wait()
        if child is not None:
            child.kill()
            child.wait()
        shutil.rmtree(work, ignore_errors=True)
    check.finish()


if __name__ == "__main__":
    main()
