#!/usr/bin/env python3
"""A class table dropped on the real window, at 10^5 and 10^6 rows, beside `scorecalc --csv`.

Usage: class_table_window.py CLASS_TABLE_WINDOW SCORECALC [--rows N ...] [--runs R] [--xvfb]
                             [--encoding utf-8|utf-8-bom|gb18030|utf-16 ...]

CLASS_TABLE_WINDOW is bench/class_table_window from the same build. Each table (csv_scale.py's,
in each encoding asked for) is dropped R times on a new window (Qt's offscreen platform, or a
private Xvfb with --xvfb), the encodings taking turns; the saved file must equal scorecalc's
output byte for byte. Times are also given against UTF-8's for the same rows. Reported: the fastest time from the drop
to the save dialog (reading and checking) and from confirming it to the summary (computing and
writing), the event loop's longest pause in each (median of the runs and worst, in wall time and
in the window's own processor time: on a shared machine a long wall pause with little processor
time was other programs' turn), and the growth
of the resident set from just before the drop to its peak (largest of the runs), against the
goal of at most twice the table plus a constant (8 MiB, as for scorecalc). Between two sizes the
growth per byte of table shows the factor without the constant. scorecalc's time and peak are
csv_scale.py's (GNU time, the fastest and the largest of R runs)."""

import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from csv_scale import CONSTANT_BYTES, ENCODINGS, mib, run_once, table_extension, write_table  # noqa: E402

# What a new window's target and ratio fields hold, as scorecalc's options.
WINDOW_DEFAULTS = ("--target=60", "--ratio=3:7")


def start_xvfb(folder):
    """A private X server; (its process, DISPLAY)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1024x768x24"],
                              pass_fds=(write_end,), stderr=open(os.path.join(folder, "xvfb.log"), "wb"))
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("class_table_window: Xvfb did not start")
    return server, f":{number}"


def saved_files(table):
    """What the window saved beside `table`: NAME-scores.EXT, EXT being the kind of table's."""
    stem = os.path.splitext(table)[0] + "-scores."
    folder = os.path.dirname(table)
    return [os.path.join(folder, name) for name in os.listdir(folder) if os.path.join(folder, name).startswith(stem)]


def run_window(program, table, env):
    """The figures one run prints, as numbers, and the file the window saved."""
    for old in saved_files(table):
        os.remove(old)
    out = subprocess.run([program, table], env=env, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit(f"class_table_window: {program} failed ({out.returncode}): {out.stderr.strip()}")
    saved = saved_files(table)
    if len(saved) != 1:
        sys.exit(f"class_table_window: the window saved {len(saved)} files beside {table}")
    return {key: float(value) for key, value in (pair.split("=") for pair in out.stdout.split())}, saved[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("window")
    parser.add_argument("scorecalc")
    parser.add_argument("--rows", type=int, nargs="+", default=[100_000, 1_000_000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--xvfb", action="store_true", help="a private Xvfb instead of the offscreen platform")
    parser.add_argument("--encoding", nargs="+", choices=list(ENCODINGS), default=["utf-8"])
    args = parser.parse_args()
    # UTF-8 first and always: the others are measured against it.
    encodings = ["utf-8"] + [e for e in dict.fromkeys(args.encoding) if e != "utf-8"]

    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ)
        server = None
        if args.xvfb:
            server, env["DISPLAY"] = start_xvfb(folder)
            env["QT_QPA_PLATFORM"] = "xcb"
        else:
            env["QT_QPA_PLATFORM"] = "offscreen"
        try:
            measured = []
            for rows in args.rows:
                tables, expected = {}, {}
                for encoding in encodings:
                    tables[encoding] = os.path.join(folder, f"table-{rows}-{encoding}.{table_extension(encoding)}")
                    write_table(tables[encoding], rows, encoding)
                    expected[encoding] = os.path.join(folder, f"expected-{encoding}")
                    with open(expected[encoding], "wb") as sink:
                        subprocess.run([args.scorecalc, "--csv", *WINDOW_DEFAULTS, tables[encoding]], stdout=sink,
                                       check=False)
                runs = {encoding: [] for encoding in encodings}
                cli = {encoding: (float("inf"), 0) for encoding in encodings}
                for _ in range(args.runs):
                    for encoding in encodings:
                        figures, saved = run_window(args.window, tables[encoding], env)
                        runs[encoding].append(figures)
                        if not filecmp.cmp(saved, expected[encoding], shallow=False):
                            sys.exit(f"class_table_window: the window's file for {rows} rows in {encoding} "
                                     "differs from scorecalc's")
                        run = run_once(args.scorecalc, tables[encoding], "file", os.path.join(folder, "time.txt"),
                                       WINDOW_DEFAULTS)
                        cli[encoding] = (min(cli[encoding][0], run.seconds), max(cli[encoding][1], run.peak))
                for encoding in encodings:
                    measured.append((rows, encoding, os.path.getsize(tables[encoding]), runs[encoding], cli[encoding]))
        finally:
            if server is not None:
                server.terminate()
                server.wait()

    platform = "Xvfb (xcb)" if args.xvfb else "offscreen"
    print(f"window on {platform}, {args.runs} runs a size; times the fastest (and against UTF-8's), "
          "pauses the median of the runs / worst, wall (processor)")
    print("| rows | encoding | input | to dialog | pause | computing | pause | to summary / UTF-8 | growth | peak "
          "| <= 2x input + 8 MiB | caption % | scorecalc: time | / UTF-8 | peak |")
    print("| ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- | --- | ---: | ---: | ---: |")
    total = {}  # (rows, encoding): drop to summary less the dialog's own wait, fastest run
    for rows, encoding, size, runs, cli in measured:
        total[(rows, encoding)] = (min(r["to_dialog_ms"] + r["computing_ms"] for r in runs), cli[0])
    for rows, encoding, size, runs, cli in measured:
        def pause(key):
            wall = [run[key + "_ms"] for run in runs]
            cpu = [run[key + "_cpu_ms"] for run in runs]
            return (f"{statistics.median(wall):.0f} / {max(wall):.0f} ms "
                    f"({statistics.median(cpu):.0f} / {max(cpu):.0f} ms)")
        growth = max(run["peak_rss"] - run["rss_before"] for run in runs)
        peak = max(run["peak_rss"] for run in runs)
        met = growth <= 2 * size + CONSTANT_BYTES
        shown = "yes" if all(run["progress_shown"] for run in runs) else "no"
        window_ratio = total[(rows, encoding)][0] / total[(rows, "utf-8")][0]
        cli_ratio = cli[0] / total[(rows, "utf-8")][1] if total[(rows, "utf-8")][1] > 0 else float("nan")
        print(f"| {rows:,} | {encoding} | {mib(size)} | {min(r['to_dialog_ms'] for r in runs):.0f} ms "
              f"| {pause('pause_to_dialog')} | {min(r['computing_ms'] for r in runs):.0f} ms | {pause('pause_computing')} "
              f"| {window_ratio:.2f}x | {mib(growth)} | {mib(peak)} | {'met' if met else 'MISSED'} | {shown} "
              f"| {cli[0]:.2f} s | {cli_ratio:.2f}x | {mib(cli[1])} |")
    for encoding in encodings:
        sizes = [(rows, size, runs) for rows, e, size, runs, _ in measured if e == encoding]
        for (rows_a, size_a, runs_a), (rows_b, size_b, runs_b) in zip(sizes, sizes[1:]):
            growth_a = max(run["peak_rss"] - run["rss_before"] for run in runs_a)
            growth_b = max(run["peak_rss"] - run["rss_before"] for run in runs_b)
            print(f"{encoding}: growth per byte of table from {rows_a:,} to {rows_b:,} rows: "
                  f"{(growth_b - growth_a) / (size_b - size_a):.2f}")
    return 0  # goals are reported, not enforced


if __name__ == "__main__":
    sys.exit(main())
