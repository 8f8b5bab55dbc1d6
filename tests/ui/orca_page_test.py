#!/usr/bin/env python3
"""What Orca says of the page (dist/web) in a browser with its accessibility on, on the session
and display the caller set up (atspi_session.sh): the field focused at load with its caption,
the ratio changed with the list closed, the results of 计算, the error box's message once and
the focus back after it, Tab after the form's cycle to the class-table button whose Enter
opens the file chooser, a table picked there and its summary heard once the page has the
keyboard back from the browser's downloads display, and browse mode read line by line from
the top: each caption, then its field, row by row.
Prints what Orca said and "orca-page-ENGINE: N passed, M failed[, K skipped]", a check a
browser or Orca is known to fail counted as skipped and said.

Usage: orca_page_test.py chromium|firefox DIST_WEB; exit 77 (skipped) when the browser, orca or
xdotool is missing or Orca does not start here. ORCA_TEST_LOG=FILE keeps Orca's debug output."""

import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

from checks import Checks
from orca_session import MESSAGE, Orca, Skip, keys, mentions, skip, wait_until, window_named

CAPTION = "Duzevu成绩统计_辅助工具"
CAPTIONS = ["卷面成绩", "平时成绩", "比例", "目标", "计算", "总分"]
READING_ORDER = [step for caption in CAPTIONS for step in (caption, "field")]
FIELD = re.compile(r"(entry|combo box|push button)\b")
TABLE = "name,exam,target\nDoe,50,60\nRoe,abc,60\n"
SUMMARY = "2 rows computed, 1 with an error, saved to 'class-scores.csv'."
# Firefox's downloads panel takes the keyboard; Chromium's bubble announces itself beside it.
DOWNLOAD_UI = re.compile(r"Completed —|Show in Folder|Download complete|download history|not currently focused")
PANEL_FOCUSED = "Show in Folder"
BROWSERS = {"chromium": "/usr/bin/chromium", "firefox": "/usr/bin/firefox-esr"}
# What a browser's first start would show instead of the page.
FIREFOX_PREFS = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("accessibility.force_disabled", -1);
user_pref("browser.startup.page", 0);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("datareporting.policy.firstRunURL", "");
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def reading_order(lines):
    """The captions and fields in what Orca said, in order (a field as "field"); a caption said
    with its field on one line ("计算 push button") counts as both, caption first."""
    steps = []
    for line in lines:
        caption = next((caption for caption in CAPTIONS if line.startswith(caption)), "")
        steps += [caption] if caption else []
        steps += ["field"] if FIELD.match(line[len(caption):].lstrip()) else []
    return steps


def pick_table(orca, chooser, window, path):
    """The chooser's location typed and Open pressed (Alt+O: Enter in the location dismisses
    Chromium's chooser as cancelled where no window manager runs); Escape leaves a downloads
    panel that took the keyboard, as its user would. What Orca said meanwhile."""
    # No window manager gives a new window the keyboard, nor gives it back when it closes.
    subprocess.run(["xdotool", "windowfocus", "--sync", chooser], check=False)
    keys("ctrl+l")
    subprocess.run(["xdotool", "type", "--delay", "20", path], check=False)
    keys("alt+o")
    wait_until(lambda: subprocess.run(["xdotool", "getwindowname", chooser], capture_output=True).returncode != 0, 5)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    said = orca.until(lambda said: any(SUMMARY in line for line in said[last_download_line(said) + 1:]),
                      seconds=8, settle=1.0)
    if any(PANEL_FOCUSED in line for line in said):
        keys("Escape")
        said += orca.until(lambda said: any(SUMMARY in line for line in said), seconds=4, settle=0.5)
    return said


def last_download_line(lines):
    """Where Orca last spoke of the browser's own download display (panel, bubble); -1 if never."""
    return max((i for i, line in enumerate(lines) if DOWNLOAD_UI.search(line)), default=-1)


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(engine, url, work):
    profile = os.path.join(work, "profile")
    os.makedirs(profile)
    if engine == "chromium":
        command = [BROWSERS[engine], "--no-sandbox", "--no-first-run", "--disable-gpu", "--no-default-browser-check",
                   "--force-renderer-accessibility", f"--user-data-dir={profile}", "--window-size=700,500",
                   f"--app={url}"]
    else:
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
            prefs.write(FIREFOX_PREFS)
        command = [BROWSERS[engine], "--no-remote", "--profile", profile, url]
    env = dict(os.environ, GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1")
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=env, start_new_session=True)


def main():
    engine, folder = sys.argv[1], sys.argv[2]
    check = Checks(f"orca-page-{engine}")
    for tool in ("orca", "xdotool", BROWSERS.get(engine, "?")):
        if shutil.which(tool) is None:
            print(f"orca-page-{engine}: SKIPPED, {tool} is not installed")
            sys.exit(77)
    if not os.path.exists(os.path.join(folder, "index.html")):
        print(f"orca-page-{engine}: SKIPPED, no page in {folder} (scripts/build-web builds it)")
        sys.exit(77)
    work = tempfile.mkdtemp()
    table = os.path.join(work, "class.csv")
    with open(table, "w", encoding="utf-8") as out:
        out.write(TABLE)
    orca = Orca(work)
    server = serve(folder)
    browser = None
    try:
        if not wait_until(lambda: "Startup complete" in orca.log(), 60):
            skip("Orca did not start on this machine")
        orca.until(lambda said: False, seconds=0)
        browser = start_browser(engine, f"http://127.0.0.1:{server.server_address[1]}/", work)
        window = window_named(CAPTION, seconds=30)
        check("the page's window appears", window is not None)
        if window is None:
            raise SystemExit(1)
        # No window manager here: the window is given the keyboard directly.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        phases = []

        start = orca.until(lambda said: any("平时成绩" in line for line in said), seconds=20, settle=2.0)
        phases.append(("load", start))
        check("load: the focused field said with its caption", any("平时成绩" in line for line in start), str(start))

        # Focus mode in the form, as Orca enters it in a field; Tab round to the ratio.
        keys("Tab")
        keys("Tab")
        ratio = orca.until(lambda said: any("计算" in line for line in said), seconds=5)
        keys("Tab")
        ratio += orca.until(lambda said: any("比例" in line for line in said), seconds=5, settle=0.5)
        keys("Down")
        ratio += orca.until(lambda said: any("4:6" in line for line in said), seconds=5, settle=0.5)
        phases.append(("Tab to 比例, Down", ratio))
        check("ratio: Down says the new value 4:6", any("4:6" in line for line in ratio),
              str(ratio))
        keys("Up")
        orca.until(lambda said: any("3:7" in line for line in said), seconds=3)

        keys("shift+Tab")
        orca.until(lambda said: any("计算" in line for line in said), seconds=5)
        keys("space")
        results = orca.until(lambda said: any("60.00" in line for line in said), seconds=5, settle=0.5)
        phases.append(("计算", results))
        check("计算: the coursework and the total announced",
              any("平时成绩" in line and "60" in line and "总分" in line and "60.00" in line for line in results),
              str(results))

        keys("shift+Tab", "ctrl+a")  # 卷面成绩
        subprocess.run(["xdotool", "type", "--delay", "30", "abc"], check=False)
        keys("Tab")
        orca.until(lambda said: any("计算" in line for line in said), seconds=5)
        keys("space")
        error = orca.until(lambda said: any(MESSAGE in line for line in said), seconds=6, settle=1.5)
        phases.append(("error box", error))
        check("error box: the message", mentions(error, MESSAGE) >= 1, str(error))
        check("error box: the message once", mentions(error, MESSAGE) == 1, str(error))
        keys("Tab")
        inside = orca.until(lambda said: len(said) > 0, seconds=2, settle=0.5)
        phases.append(("Tab in the error box", inside))
        keys("Return")
        back = orca.until(lambda said: any("计算" in line for line in said), seconds=5, settle=0.5)
        phases.append(("after the error box", back))
        heard_back = any("计算" in line for line in back)
        if engine == "chromium":
            # The page puts the focus back (page.test.mjs checks it in every engine); Orca 43
            # says nothing of Chromium's focus event while the page's tree comes back from inert.
            check.limit("error box: after OK Orca says the focus back on 计算", heard_back,
                        "Orca 43 in Chromium is silent on the focus given back", str(back))
        else:
            check("error box: after OK the focus is back on 计算", heard_back, str(back))

        # Past the form's last field: the class-table button; Enter opens the file chooser.
        keys("Tab", "Tab", "Tab", "Tab")
        button = orca.until(lambda said: any("open a class table" in line for line in said), seconds=5, settle=0.5)
        phases.append(("Tab past 总分", button))
        check("class table: Tab reaches the button", any("open a class table" in line and "button" in line
                                                         for line in button), str(button))
        keys("Return")
        chooser = window_named("File Upload|Open|打开|上传", seconds=6)
        check("class table: Enter opens the file chooser", chooser is not None)
        if chooser is not None:
            summary = pick_table(orca, chooser, window, table)
            phases.append(("the table picked, then what the browser says of its download", summary))
            heard = summary[last_download_line(summary) + 1:]
            check("class table: the summary heard once the page has the keyboard back",
                  any(SUMMARY in line for line in heard), str(summary))
            keys("Return")  # OK
            orca.until(lambda said: False, seconds=1)

        # Browse mode (Escape leaves focus mode, should a field hold it) from the top, line by line.
        keys("Escape", "ctrl+Home")
        reading = orca.until(lambda said: False, seconds=1)
        for _ in range(14):
            keys("Down", pause=0.3)
        reading += orca.until(lambda said: False, seconds=1, settle=0.5)
        phases.append(("browse mode, Down from the top", reading))
        check("browse mode: each caption, then its field, row by row", reading_order(reading) == READING_ORDER,
              str(reading))

        for phase, lines in phases:
            print(f"orca said in {engine} ({phase}): " + " | ".join(lines))
    except Skip as reason:
        print(f"orca-page-{engine}: SKIPPED, {reason}")
        sys.exit(77)
    finally:
        orca.process.kill()
        orca.process.wait()
        if browser is not None:
            try:
                os.killpg(browser.pid, 9)
            except ProcessLookupError:
                pass
            browser.wait()
        server.shutdown()
        if os.environ.get("ORCA_TEST_LOG") and os.path.exists(orca.debug):
            shutil.copy(orca.debug, os.environ["ORCA_TEST_LOG"])
        shutil.rmtree(work, ignore_errors=True)
    check.finish()


if __name__ == "__main__":
    main()
