#!/usr/bin/env python3
"""Time and peak memory of `scorecalc --csv` on large tables, read from a file and from a pipe.

Usage: csv_scale.py SCORECALC [BASELINE_SCORECALC] [--rows N ...] [--runs R]

Each program runs R times per case; the table shows the fastest wall time and the largest peak
resident set. Both come from GNU time (/usr/bin/time): a child of this script would count the
script's own resident set in its peak, since Linux carries it across exec. With a baseline, both programs run the
same inputs alternately and the table sets them side by side. The goal reported is the memory
bound: peak resident set at most twice the input's size plus a constant (taken as 8 MiB, more
than the program's own resident set on a header-only table, about 4 MiB)."""

import argparse
import os
import subprocess
import sys
import tempfile

CONSTANT_BYTES = 8 << 20


def write_table(path, rows):
    """A deterministic table of about 21 bytes a row: name, exam, target and ratio, with a few
    rows that fail (not a number, no target) so the error column is exercised too."""
    ratios = ("2:8", "3:7", "4:6")
    with open(path, "w", newline="") as f:
        f.write("name,exam,target,ratio\n")
        chunk = []
        for i in range(rows):
            exam = f"{(i * 37) % 100}.{i % 10}"
            if i % 1000 == 999:
                exam = "x"
            target = "" if i % 5000 == 4999 else str(50 + i % 40)
            chunk.append(f"s{i:07d},{exam},{target},{ratios[i % 3]}\n")
            if len(chunk) == 10000:
                f.write("".join(chunk))
                chunk.clear()
        f.write("".join(chunk))


def run_once(program, path, source, report, options=()):
    """(seconds, peak bytes, exit status) of one run; stdout goes to /dev/null."""
    timed = ["/usr/bin/time", "-f", "%e %M", "-o", report, program, "--csv", *options]
    with open(os.devnull, "wb") as sink, open(path, "rb") as table:
        if source == "file":
            child = subprocess.Popen(timed + [path], stdout=sink, stdin=subprocess.DEVNULL)
        else:
            # A real pipe, so the program cannot learn the size in advance.
            child = subprocess.Popen(timed, stdout=sink, stdin=subprocess.PIPE)
            while block := table.read(1 << 16):
                child.stdin.write(block)
            child.stdin.close()
        child.wait()
    with open(report) as f:
        last = f.read().split("\n")[-2]  # after "Command exited with non-zero status N"
    seconds, kibibytes = last.split()
    return float(seconds), int(kibibytes) * 1024, child.returncode


def mib(n):
    return f"{n / (1 << 20):.1f} MiB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("baseline", nargs="?")
    parser.add_argument("--rows", type=int, nargs="+", default=[100_000, 1_000_000])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    programs = [("now", args.program)] + ([("baseline", args.baseline)] if args.baseline else [])

    print("| rows | input | read from | program | time | peak memory | peak / input | <= 2x input + 8 MiB |")
    print("| ---: | ---: | --- | --- | ---: | ---: | ---: | --- |")
    with tempfile.TemporaryDirectory() as folder:
        for rows in args.rows:
            path = os.path.join(folder, f"table-{rows}.csv")
            write_table(path, rows)
            size = os.path.getsize(path)
            for source in ("file", "pipe"):
                best = {name: (float("inf"), 0) for name, _ in programs}
                for _ in range(args.runs):
                    for name, program in programs:
                        seconds, peak, status = run_once(program, path, source, os.path.join(folder, "time.txt"))
                        if status not in (0, 1):
                            sys.exit(f"csv_scale: {program} exited with {status} on {rows} rows")
                        best[name] = (min(best[name][0], seconds), max(best[name][1], peak))
                for name, _ in programs:
                    seconds, peak = best[name]
                    met = peak <= 2 * size + CONSTANT_BYTES
                    print(f"| {rows:,} | {mib(size)} | {source} | {name} | {seconds:.2f} s | {mib(peak)} "
                          f"| {peak / size:.1f}x | {'met' if met else 'MISSED'} |")
    return 0  # goals are reported, not enforced


if __name__ == "__main__":
    sys.exit(main())
