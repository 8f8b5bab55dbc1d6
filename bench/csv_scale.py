#!/usr/bin/env python3
"""Time and peak memory of `scorecalc` on large class tables, in each encoding they come in.

Usage: csv_scale.py SCORECALC [BASELINE_SCORECALC] [--rows N ...] [--runs R]
                    [--encoding utf-8|utf-8-bom|gb18030|utf-16 ...] [--command table|csv|pipe ...]
       csv_scale.py --write FILE --rows N [--encoding E]   (only writes the table, for the other benches)

The same generated rows are written in every encoding asked for: UTF-8 (with or without its byte
order mark) and GB18030 as comma-separated CSV, UTF-16 as a spreadsheet's "Unicode text" (little-
endian with its byte order mark, tab-separated). Each is run through `scorecalc --table IN
--output OUT` ("table"), `scorecalc --csv IN` ("csv") and `scorecalc --csv` reading a pipe
("pipe"). Each case runs R times, the encodings taking turns, so that other programs' load falls
on all of them alike; the table shows the fastest wall time, its ratio to UTF-8's for the same
rows and command, the same for the processor time (user and system: less disturbed by other
programs' load than the wall time, though not free of it), and the largest peak resident set. Both come from GNU time (/usr/bin/time): a
child of this script would count the script's own resident set in its peak, since Linux carries
it across exec. With a baseline, both programs run the same inputs alternately. The goals
reported: at most 1.5 times UTF-8's time, and peak resident set at most twice the input's size
plus a constant (taken as 8 MiB, more than the program's own resident set on a header-only
table, about 4 MiB). Every encoding's written table must say the same as UTF-8's."""

import argparse
import collections
import os
import subprocess
import sys
import tempfile

CONSTANT_BYTES = 8 << 20
RATIO_GOAL = 1.5

# Python's codec and the delimiter of each encoding's table; UTF-16's mark is written by hand.
ENCODINGS = {
    "utf-8": ("utf-8", ","),
    "utf-8-bom": ("utf-8-sig", ","),
    "gb18030": ("gb18030", ","),
    "utf-16": ("utf-16-le", "\t"),
}
UTF16_LE_BOM = b"\xff\xfe"


def table_lines(rows, delimiter=","):
    """A deterministic table of Chinese names (张三 and a number), exam, target and ratio, under a
    Chinese header, with a few rows that fail (not a number, no target) so the error column is
    exercised too; about 25 bytes a row in UTF-8."""
    ratios = ("2:8", "3:7", "4:6")
    yield delimiter.join(("姓名", "卷面成绩", "目标", "比例")) + "\n"
    for i in range(rows):
        exam = f"{(i * 37) % 100}.{i % 10}"
        if i % 1000 == 999:
            exam = "x"
        target = "" if i % 5000 == 4999 else str(50 + i % 40)
        yield delimiter.join((f"张三{i:07d}", exam, target, ratios[i % 3])) + "\n"


def table_extension(encoding):
    return "txt" if encoding == "utf-16" else "csv"


def write_table(path, rows, encoding="utf-8"):
    codec, delimiter = ENCODINGS[encoding]
    with open(path, "w", encoding=codec, newline="") as f:
        if encoding == "utf-16":
            f.buffer.write(UTF16_LE_BOM)
        chunk = []
        for line in table_lines(rows, delimiter):
            chunk.append(line)
            if len(chunk) == 10000:
                f.write("".join(chunk))
                chunk.clear()
        f.write("".join(chunk))


def read_table_text(path, encoding):
    """A written table's text with commas for its delimiter, to compare across encodings."""
    codec, delimiter = ENCODINGS[encoding]
    with open(path, "rb") as f:
        data = f.read()
    if encoding == "utf-16" and data.startswith(UTF16_LE_BOM):
        data = data[len(UTF16_LE_BOM):]
    text = data.decode(codec)
    return text.replace(delimiter, ",") if delimiter != "," else text


Run = collections.namedtuple("Run", "seconds cpu_seconds peak status")


def run_once(program, path, source, report, options=(), output=os.devnull):
    """Wall and processor time, peak bytes and exit status of one run of `program --csv` on a
    file or a pipe (stdout to `output`), or of `program --table path --output output` (source
    "table")."""
    timed = ["/usr/bin/time", "-f", "%e %U %S %M", "-o", report, program]
    if source == "table":
        timed += ["--table", path, "--output", output, *options]
    else:
        timed += ["--csv", *options]
    with open(output if source != "table" else os.devnull, "wb") as sink, open(path, "rb") as table:
        if source == "pipe":
            # A real pipe, so the program cannot learn the size in advance.
            child = subprocess.Popen(timed, stdout=sink, stdin=subprocess.PIPE)
            while block := table.read(1 << 16):
                child.stdin.write(block)
            child.stdin.close()
        else:
            child = subprocess.Popen(timed + ([path] if source == "file" else []), stdout=sink,
                                     stdin=subprocess.DEVNULL)
        child.wait()
    with open(report) as f:
        last = f.read().split("\n")[-2]  # after "Command exited with non-zero status N"
    seconds, user, system, kibibytes = last.split()
    return Run(float(seconds), float(user) + float(system), int(kibibytes) * 1024, child.returncode)


def ratio(value, reference):
    return f"{value / reference:.2f}x" if reference > 0 else "-"


def mib(n):
    return f"{n / (1 << 20):.1f} MiB"


COMMANDS = {"table": "--table IN --output OUT", "csv": "--csv IN", "pipe": "--csv < pipe"}
SOURCES = {"table": "table", "csv": "file", "pipe": "pipe"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?")
    parser.add_argument("baseline", nargs="?")
    parser.add_argument("--rows", type=int, nargs="+", default=[100_000, 1_000_000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--encoding", nargs="+", choices=list(ENCODINGS), default=["utf-8"])
    parser.add_argument("--command", nargs="+", choices=list(COMMANDS), default=list(COMMANDS))
    parser.add_argument("--write", metavar="FILE", help="only write the table of --rows (one count) to FILE")
    args = parser.parse_args()
    if args.write:
        if len(args.rows) != 1 or len(args.encoding) != 1:
            parser.error("--write takes one --rows and one --encoding")
        write_table(args.write, args.rows[0], args.encoding[0])
        return 0
    if not args.program:
        parser.error("SCORECALC is needed")
    programs = [("now", args.program)] + ([("baseline", args.baseline)] if args.baseline else [])
    # UTF-8 first and always: the others are measured against it.
    encodings = ["utf-8"] + [e for e in dict.fromkeys(args.encoding) if e != "utf-8"]

    print(f"fastest of {args.runs} runs, largest peak; time goal <= {RATIO_GOAL}x UTF-8's, "
          f"memory goal <= 2x input + {mib(CONSTANT_BYTES)}")
    print("| rows | command | encoding | input | program | time | / UTF-8 | processor time | / UTF-8 | peak memory "
          "| peak / input | memory bound |")
    print("| ---: | --- | --- | ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | --- |")
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "time.txt")
        for rows in args.rows:
            paths = {}
            for encoding in encodings:
                paths[encoding] = os.path.join(folder, f"table-{rows}-{encoding}.{table_extension(encoding)}")
                write_table(paths[encoding], rows, encoding)
            for command in args.command:
                source = SOURCES[command]
                best = {(e, name): (float("inf"), float("inf"), 0) for e in encodings for name, _ in programs}
                outputs = {}
                for _ in range(args.runs):
                    for encoding in encodings:
                        for name, program in programs:
                            output = os.path.join(folder, f"out-{encoding}-{name}.{table_extension(encoding)}")
                            run = run_once(program, paths[encoding], source, report, output=output)
                            if run.status not in (0, 1):
                                sys.exit(f"csv_scale: {program} exited with {run.status} on {rows} rows in {encoding}")
                            outputs[(encoding, name)] = output
                            key = (encoding, name)
                            best[key] = (min(best[key][0], run.seconds), min(best[key][1], run.cpu_seconds),
                                         max(best[key][2], run.peak))
                for name, _ in programs:
                    reference = read_table_text(outputs[("utf-8", name)], "utf-8")
                    for encoding in encodings:
                        size = os.path.getsize(paths[encoding])
                        seconds, cpu, peak = best[(encoding, name)]
                        utf8_seconds, utf8_cpu, _ = best[("utf-8", name)]
                        met = peak <= 2 * size + CONSTANT_BYTES
                        print(f"| {rows:,} | {COMMANDS[command]} | {encoding} | {mib(size)} | {name} | {seconds:.2f} s "
                              f"| {ratio(seconds, utf8_seconds)} | {cpu:.2f} s | {ratio(cpu, utf8_cpu)} | {mib(peak)} "
                              f"| {peak / size:.1f}x | {'met' if met else 'MISSED'} |")
                        if encoding != "utf-8" and read_table_text(outputs[(encoding, name)], encoding) != reference:
                            print(f"  (the {encoding} table written by {name} does not say what UTF-8's does)")
    return 0  # goals are reported, not enforced


if __name__ == "__main__":
    sys.exit(main())
