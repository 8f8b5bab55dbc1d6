"""Orca on the session and display the caller set up (atspi_session.sh), with speech on and no
speech server, so that its debug output holds every utterance, its own messages included; and
the helpers the Orca tests share to drive it with keys and read what it said."""

import json
import os
import re
import subprocess
import sys
import time

MESSAGE = "'abc' is not a valid floating point value."
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:voice=\w+)?\{")
# Orca's own start, with two changes: the debug file is line-buffered, so every utterance is
# there at once; and no other Orca of the user counts (Orca refuses to start beside one, and
# --replace kills them all, those of other tests on their own buses and displays included).
LAUNCH = """
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, 1, **kwargs)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[2:] + ["--debug-file", log]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"]
launcher.__globals__["otherOrcas"] = lambda: []
sys.exit(launcher())
"""

class Skip(Exception):
    pass


def skip(reason):
    raise Skip(reason)


class Orca:
    def __init__(self, work):
        self.debug = os.path.join(work, "orca.debug")
        prefs = os.path.join(work, "prefs")
        os.makedirs(prefs)
        # Speech on and no server: what Orca would say is logged, messages as well; no echo of
        # the keys typed, no braille (its start waits for a daemon that is not there).
        general = {"enableSpeech": True, "speechServerFactory": "", "speechFactoryModules": [],
                   "enableBraille": False, "enableKeyEcho": False, "enableEchoByCharacter": False,
                   "enableEchoByWord": False}
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as conf:
            json.dump({"general": general, "profiles": {"default": dict(general, profile=["Default", "default"])},
                       "keybindings": {}, "pronunciations": {}}, conf)
        self.process = subprocess.Popen(
            [sys.executable, "-c", LAUNCH, self.debug, "--user-prefs", prefs],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0

    def log(self):
        try:
            with open(self.debug, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def said(self):
        return SPEECH.findall(self.log())

    def until(self, done, seconds=8, settle=0.0):
        """What Orca said since the last call, up to where done(lines) holds (and `settle`
        seconds more, for what it might say after that)."""
        deadline = time.monotonic() + seconds
        while True:
            lines = self.said()
            new = lines[self.heard:]
            if done(new) or time.monotonic() > deadline:
                if settle:
                    time.sleep(settle)
                    lines = self.said()
                    new = lines[self.heard:]
                self.heard = len(lines)
                return new
            time.sleep(0.1)


def keys(*names, pause=0.4):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=False)
        time.sleep(pause)


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def after(lines, line):
    """What was said after the last `line`; nothing when it was not said."""
    return lines[len(lines) - lines[::-1].index(line):] if line in lines else []


def spoken(lines, text):
    """Orca said `text` as a whole utterance (it adds a period or " selected.")."""
    return any(re.fullmatch(re.escape(text) + r"(\.| selected\.)?", line) for line in lines)


def mentions(lines, text):
    return sum(line.count(text) for line in lines)


def window_named(name, seconds=5):
    found = [None]

    def look():
        out = subprocess.run(["xdotool", "search", "--name", name], capture_output=True, text=True).stdout.split()
        found[0] = out[0] if out else None
        return found[0] is not None

    wait_until(look, seconds)
    return found[0]
