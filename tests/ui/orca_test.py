#!/usr/bin/env python3
"""What Orca says of the program: Debian's orca on the session and display the caller set up
(atspi_session.sh), speech on with no speech server, so that its debug output holds every
utterance, its own messages included. Keys go in through xdotool as a user's would: the start,
a round of Tab, the ratio changed with the list closed, the word at the end of a field, 计算,
the error box, the status-bar command and a class table opened with Ctrl+O. Prints what Orca
said, phase by phase, and "orca: N passed, M failed".

Usage: orca_test.py <scorehelper>; exit 77 (skipped) when orca or xdotool is missing or Orca
does not start here. ORCA_TEST_LOG=FILE keeps Orca's debug output."""

import os
import shutil
import subprocess
import sys
import tempfile

from checks import Checks
from orca_session import MESSAGE, Orca, Skip, after, keys, mentions, skip, spoken, wait_until, window_named

CAPTION = "Duzevu成绩统计_辅助工具"
check = Checks("orca")


def main():
    program = sys.argv[1]
    for tool in ("orca", "xdotool"):
        if shutil.which(tool) is None:
            print(f"orca: SKIPPED, {tool} is not installed")
            sys.exit(77)
    work = tempfile.mkdtemp()
    table = os.path.join(work, "class.csv")
    with open(table, "w", encoding="utf-8") as out:
        out.write("name,exam,target\nDoe,50,60\nRoe,abc,60\n")
    orca = Orca(work)
    child = None
    try:
        # Orca is ready once it reports its start-up; then the program starts.
        if not wait_until(lambda: "Startup complete" in orca.log(), 60):
            skip("Orca did not start on this machine")
        orca.until(lambda said: False, seconds=0)
        child = subprocess.Popen([program], stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work)
        window = window_named(f"^{CAPTION}$")
        check("the window appears", window is not None)
        if window is None:
            raise SystemExit(1)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        phases = []

        # The window's title, then the focused field with its caption and value.
        start = orca.until(lambda said: "平时成绩 text." in said and after(said, "平时成绩 text."), settle=0.3)
        phases.append(("start", start))
        check("start: the window's title", any(CAPTION in line for line in start), str(start))
        check("start: the focused field with its caption and value",
              spoken(after(start, "平时成绩 text.")[:1], "0"), str(start))

        # One key at a time, each once Orca has spoken of it.
        def step(key, name_and_role, then=lambda rest: True, settle=0.0):
            keys(key)
            return orca.until(lambda said: name_and_role in said and then(after(said, name_and_role)), settle=settle)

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
        check("Tab round: both result fields say they are results",
              sum("result:" in line.lower() for line in tab) >= 2, str(tab))

        step("Tab", "卷面成绩 text.")
        step("Tab", "计算 push button.")
        ratio = step("Tab", "比例 combo box.", lambda rest: len(rest) > 0)
        # The list stays closed: Down and Up change the ratio in place.
        keys("Down")
        ratio += orca.until(lambda said: any("4:6" in line for line in said), seconds=4)
        keys("Up")
        ratio += orca.until(lambda said: any("3:7" in line for line in said), seconds=4)
        phases.append(("ratio, Down, Up", ratio))
        check("ratio: the box with its value", spoken(after(ratio, "比例 combo box.")[:1], "3:7"), str(ratio))
        check("ratio: Down says the new value 4:6", any("4:6" in line for line in ratio), str(ratio))
        check("ratio: Up says 3:7 again", any("3:7" in line for line in after(ratio, "比例 combo box.")[1:]),
              str(ratio))

        word = step("Tab", "目标 text.", lambda rest: len(rest) > 0)
        # The word at the end of "60": Qt 6.4 never answered that query. What Orca says of it
        # depends on its timing, so it is shown, not checked; the error box after it shows the
        # program still answers.
        keys("Home", "ctrl+Right")
        word += orca.until(lambda said: "60" in after(said, "目标 text."), seconds=3)
        phases.append(("Home, Ctrl+Right in 目标", word))

        # Orca's status-bar command (Insert+KP_Enter twice) names the window's default button.
        keys("Insert+KP_Enter", pause=0.05)
        keys("Insert+KP_Enter", pause=0.1)
        status = orca.until(lambda said: any("tatus bar" in line for line in said), seconds=4, settle=0.5)
        phases.append(("status bar (Insert+KP_Enter twice) in 目标", status))
        check("status bar: no default button claimed (Enter in a field presses nothing)",
              not any("Default button" in line for line in status), str(status))

        # 计算 from the keyboard: the results are announced.
        keys("shift+Tab", "shift+Tab")
        orca.until(lambda said: "计算 push button." in said)
        keys("space")
        results = orca.until(lambda said: any("60.00" in line for line in said), seconds=4)
        phases.append(("计算", results))
        check("计算: the coursework and the total announced",
              any("平时成绩" in line and "60" in line for line in results)
              and any("总分" in line and "60.00" in line for line in results), str(results))

        keys("shift+Tab", "ctrl+a")  # 卷面成绩
        subprocess.run(["xdotool", "type", "--delay", "30", "abc"], check=False)
        orca.until(lambda said: False, seconds=0.5)
        keys("Tab")
        orca.until(lambda said: "计算 push button." in said)
        keys("space")
        error = orca.until(lambda said: any(MESSAGE in line for line in said), settle=1.0)
        phases.append(("error box", error))
        check("error box: the message", mentions(error, MESSAGE) >= 1, str(error))
        check("error box: the message once", mentions(error, MESSAGE) == 1, str(error))
        keys("Return")
        back = orca.until(lambda said: "计算 push button." in said, seconds=4)
        phases.append(("after the error box", back))
        check("error box: after OK the focus is back on 计算", "计算 push button." in back, str(back))
        check("the program still runs", child.poll() is None)

        # Ctrl+O, the file typed into the open dialog, the save dialog, the summary: then the
        # window has the keyboard focus again.
        keys("ctrl+o")
        opened = orca.until(lambda said: any("dialog" in line.lower() or "Open" in line for line in said), seconds=5)
        dialog = window_named("Class tables|Open|打开", seconds=1) or True
        subprocess.run(["xdotool", "type", "--delay", "10", table], check=False)
        keys("Return", pause=1.0)
        keys("Return", pause=0.5)  # the save dialog's proposal
        summary = orca.until(lambda said: any("rows computed" in line for line in said), seconds=6, settle=0.5)
        phases.append(("Ctrl+O, open and save dialogs, summary", opened + summary))
        check("class table: Ctrl+O opens a dialog Orca speaks", bool(opened) and dialog, str(opened))
        check("class table: the summary spoken", any("rows computed" in line for line in summary), str(summary))
        keys("Return")
        back = orca.until(lambda said: "计算 push button." in said, seconds=4)
        phases.append(("after the summary", back))
        check("class table: afterwards the focus is back on 计算", "计算 push button." in back, str(back))
        keys("shift+Tab")
        moved = orca.until(lambda said: "卷面成绩 text." in said, seconds=3)
        check("class table: afterwards Tab moves in the window", "卷面成绩 text." in moved, str(moved))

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
        if os.environ.get("ORCA_TEST_LOG") and os.path.exists(orca.debug):
            shutil.copy(orca.debug, os.environ["ORCA_TEST_LOG"])
        shutil.rmtree(work, ignore_errors=True)
    check.finish()


if __name__ == "__main__":
    main()
