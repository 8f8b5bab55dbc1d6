#!/usr/bin/env python3
"""Prints the benchmark table of scripts/bench: each measurement as a ratio against its
baseline, with the goal it is held to.

Usage: report.py X87_JSON SOFT_JSON PORTABLE_JSON [STARTUP_TSV]
The JSON files are Google Benchmark outputs with every repetition (PORTABLE_JSON: the software
type on the portable 128-bit arithmetic); STARTUP_TSV has lines
"<program> <map milliseconds> <peak kilobytes>" from bench/startup.sh."""

import json
import statistics
import sys


def fastest(path):
    """The fastest repetition's CPU time in nanoseconds per item (per text, value or command),
    by benchmark name. On a machine shared with other work the minimum is the steadiest figure:
    interference only ever adds time."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    result = {}
    for run in data["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        name = run.get("run_name", run["name"])
        nanoseconds = run["cpu_time"] * scale[run["time_unit"]]
        items = run.get("items_per_second")
        # The loops cover several texts or values; items_per_second gives their count back.
        if items:
            nanoseconds = 1e9 / items
        result[name] = min(nanoseconds, result.get(name, float("inf")))
    return result


def row(label, value, goal, met):
    verdict = "" if met is None else ("met" if met else "MISSED")
    return f"| {label:<56} | {value:>12} | {goal:<12} | {verdict:<6} |"


def calc_rows(mode, m):
    out = []
    parse = m["BM_Parse_ParseScoreText"]
    for baseline in ("strtod", "from_chars"):
        ratio = parse / m[f"BM_Parse_{baseline}"]
        goal = "<= 2x" if baseline == "strtod" else "(reported)"
        out.append(row(f"[{mode}] ParseScoreText / {baseline}", f"{ratio:.2f}x", goal,
                       ratio <= 2 if baseline == "strtod" else None))
    for field, fmt in (("Coursework", '"%2.0f"'), ("Total", '"%.2f"'), ("Huge", '"%.2f" 1.7e308')):
        ratio = m[f"BM_Format_{field}_FormatScoreText"] / m[f"BM_Format_{field}_snprintf"]
        goal = "<= 2x" if field != "Huge" else "(reported)"
        out.append(row(f"[{mode}] FormatScoreText / snprintf {fmt}", f"{ratio:.2f}x", goal,
                       ratio <= 2 if field != "Huge" else None))
    calculate = m["BM_Calculate"]
    out.append(row(f"[{mode}] Calculate, per command", f"{calculate:.0f} ns", "< 1000 ns", calculate < 1000))
    # Time per byte at 1 MB against 100 KB: the fixed cost of a reading is gone at both sizes.
    for kind in ("Zeros", "Spaces", "Nines"):
        small, large = m.get(f"BM_Long_{kind}/102400"), m.get(f"BM_Long_{kind}/1048576")
        if small and large:
            growth = large / (10.24 * small)
            per_byte = large / (2 * 1048576)
            out.append(row(f"[{mode}] {kind.lower()}: per byte 1 MB / 100 KB ({per_byte:.2f} ns/B)",
                           f"{growth:.2f}", "~1 (linear)", growth < 1.5))
    return out


def portable_rows(builtin, portable):
    """The portable 128-bit arithmetic against unsigned __int128, both in the software type."""
    out = []
    for name, label in (("BM_Calculate", "Calculate"), ("BM_SoftExtended_Add", "add"),
                        ("BM_SoftExtended_Multiply", "multiply"), ("BM_SoftExtended_Divide", "divide"),
                        ("BM_SoftExtended_ToDouble", "to double")):
        ratio = portable[name] / builtin[name]
        out.append(row(f"[portable] {label}: {portable[name]:.1f} ns / __int128 {builtin[name]:.1f} ns",
                       f"{ratio:.2f}x", "(reported)", None))
    return out


def startup_rows(path):
    runs = {}
    with open(path) as f:
        for line in f:
            program, milliseconds, kilobytes = line.split()
            runs.setdefault(program, []).append((float(milliseconds), int(kilobytes)))
    if "qt_floor" not in runs or "scorehelper" not in runs:
        return [row("start-up", "not measured", "", None)]
    floor_ms = statistics.median(r[0] for r in runs["qt_floor"])
    floor_kb = statistics.median(r[1] for r in runs["qt_floor"])
    ms = statistics.median(r[0] for r in runs["scorehelper"])
    kb = statistics.median(r[1] for r in runs["scorehelper"])
    count = min(len(runs["qt_floor"]), len(runs["scorehelper"]))
    cjk = runs.get("qt_floor_cjk")
    cjk_rows = []
    if cjk:
        cjk_ms = statistics.median(r[0] for r in cjk)
        cjk_kb = statistics.median(r[1] for r in cjk)
        cjk_rows = [
            row("start-up time / floor with a Chinese label", f"{ms / cjk_ms:.2f}x", "(reported)", None),
            row("peak RSS / floor with a Chinese label", f"{kb / cjk_kb:.2f}x", "(reported)", None),
        ]
    return [
        row(f"start-up to map: floor {floor_ms:.0f} ms, median of {count}", f"{ms:.0f} ms", "", None),
        row("start-up time / Qt floor", f"{ms / floor_ms:.2f}x", "<= 1.2x", ms / floor_ms <= 1.2),
        row(f"peak RSS: floor {floor_kb / 1024:.1f} MiB", f"{kb / 1024:.1f} MiB", "", None),
        row("peak RSS / Qt floor", f"{kb / floor_kb:.2f}x", "<= 1.10x", kb / floor_kb <= 1.10),
    ] + cjk_rows


def main():
    lines = [f"| {'measurement':<56} | {'value':>12} | {'goal':<12} | result |",
             "|" + "-" * 58 + "|" + "-" * 14 + "|" + "-" * 14 + "|" + "-" * 8 + "|"]
    soft, portable = fastest(sys.argv[2]), fastest(sys.argv[3])
    lines += calc_rows("x87", fastest(sys.argv[1]))
    lines += calc_rows("soft", soft)
    lines += calc_rows("portable", portable)
    lines += portable_rows(soft, portable)
    if len(sys.argv) > 4:
        lines += startup_rows(sys.argv[4])
    print("\n".join(lines))


if __name__ == "__main__":
    main()
