#!/usr/bin/env python3
"""A class table dropped on the real window, at 10^5 and 10^6 rows, beside `scorecalc --csv`.

Usage: class_table_window.py CLASS_TABLE_WINDOW SCORECALC [--rows N ...] [--runs R] [--xvfb]

CLASS_TABLE_WINDOW is bench/class_table_window from the same build. Each table (csv_scale.py's)
is dropped R times on a new window (Qt's offscreen platform, or a private Xvfb with --xvfb); the
saved file must equal scorecalc's output byte for byte. Reported: the fastest time from the drop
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
from csv_scale import CONSTANT_BYTES, mib, run_once, write_table  # noqa: E402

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


def run_window(program, table, saved, env):
    """The figures one run prints, as numbers; the window saves to `saved`."""
    if os.path.exists(saved):
        os.remove(saved)
    out = subprocess.run([program, table], env=env, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit(f"class_table_window: {program} failed ({out.returncode}): {out.stderr.strip()}")
    return {key: float(value) for key, value in (pair.split("=") for pair in out.stdout.split())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("window")
    parser.add_argument("scorecalc")
    parser.add_argument("--rows", type=int, nargs="+", default=[100_000, 1_000_000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--xvfb", action="store_true", help="a private Xvfb instead of the offscreen platform")
    args = parser.parse_args()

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
                table = os.path.join(folder, f"table-{rows}.csv")
                write_table(table, rows)
                expected = os.path.join(folder, "expected.csv")
                with open(expected, "wb") as sink:
                    subprocess.run([args.scorecalc, "--csv", *WINDOW_DEFAULTS, table], stdout=sink, check=False)
                saved = os.path.join(folder, f"table-{rows}-scores.csv")
                runs = []
                cli = (float("inf"), 0)
                for _ in range(args.runs):
                    runs.append(run_window(args.window, table, saved, env))
                    if not filecmp.cmp(saved, expected, shallow=False):
                        sys.exit(f"class_table_window: the window's file for {rows} rows differs from scorecalc's")
                    seconds, peak, _ = run_once(args.scorecalc, table, "file", os.path.join(folder, "time.txt"),
                                                WINDOW_DEFAULTS)
                    cli = (min(cli[0], seconds), max(cli[1], peak))
                measured.append((rows, os.path.getsize(table), runs, cli))
        finally:
            if server is not None:
                server.terminate()
                server.wait()

    platform = "Xvfb (xcb)" if args.xvfb else "offscreen"
    print(f"window on {platform}, {args.runs} runs a size; pauses: median of the runs / worst, wall (processor)")
    print("| rows | input | to dialog | pause | computing | pause | growth | peak | <= 2x input + 8 MiB "
          "| caption % | scorecalc: time | peak |")
    print("| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- | --- | ---: | ---: |")
    for rows, size, runs, cli in measured:
        def pause(key):
            wall = [run[key + "_ms"] for run in runs]
            cpu = [run[key + "_cpu_ms"] for run in runs]
            return (f"{statistics.median(wall):.0f} / {max(wall):.0f} ms "
                    f"({statistics.median(cpu):.0f} / {max(cpu):.0f} ms)")
        growth = max(run["peak_rss"] - run["rss_before"] for run in runs)
        peak = max(run["peak_rss"] for run in runs)
        met = growth <= 2 * size + CONSTANT_BYTES
        shown = "yes" if all(run["progress_shown"] for run in runs) else "no"
        print(f"| {rows:,} | {mib(size)} | {min(r['to_dialog_ms'] for r in runs):.0f} ms | {pause('pause_to_dialog')} "
              f"| {min(r['computing_ms'] for r in runs):.0f} ms | {pause('pause_computing')} | {mib(growth)} "
              f"| {mib(peak)} | {'met' if met else 'MISSED'} | {shown} | {cli[0]:.2f} s | {mib(cli[1])} |")
    for (rows_a, size_a, runs_a, _), (rows_b, size_b, runs_b, _) in zip(measured, measured[1:]):
        growth_a = max(run["peak_rss"] - run["rss_before"] for run in runs_a)
        growth_b = max(run["peak_rss"] - run["rss_before"] for run in runs_b)
        print(f"growth per byte of table from {rows_a:,} to {rows_b:,} rows: "
              f"{(growth_b - growth_a) / (size_b - size_a):.2f}")
    return 0  # goals are reported, not enforced


if __name__ == "__main__":
    sys.exit(main())
