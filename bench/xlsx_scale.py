#!/usr/bin/env python3
"""A class table of 10^5 rows as an .xlsx workbook through `scorecalc --table`, beside LibreOffice
converting the same workbook to CSV and `scorecalc --table` on the same rows as CSV.

Usage: xlsx_scale.py SCORECALC [--rows N ...] [--runs R] [--no-office]
       xlsx_scale.py --write FILE --rows N   (only writes the workbook, for the other benches)

The workbook is written here as Excel writes one: a worksheet of shared strings (the names and
ratios) and numbers (exam, target), with a title row, its styles and its parts; the CSV is
csv_scale.py's table of the same rows. Each is run R times, taking turns; the table shows the
fastest wall time and processor time and the largest peak resident set (GNU time). Goals: the
workbook read, computed and written in at most 1.5 s, in at most twice the sheet's uncompressed
XML in peak memory. The workbook's results (coursework, total, error) must equal the CSV's."""

import argparse
import csv
import io
import os
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import csv_scale  # noqa: E402

TIME_GOAL = 1.5
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def column(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_workbook(path, rows):
    """The rows of csv_scale's table below a title, as a workbook; returns the sheet XML's size."""
    lines = list(csv.reader(io.StringIO("".join(csv_scale.table_lines(rows)))))
    strings, index = [], {}
    sheet = [f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{MAIN}" xmlns:r="{RELS}">'
             f'<dimension ref="A1:D{len(lines) + 1}"/><cols><col min="1" max="1" width="14" customWidth="1"/></cols><sheetData>']

    def shared(text):
        if text not in index:
            index[text] = len(strings)
            strings.append(text)
        return index[text]

    all_rows = [["三年级二班 数学 期末"]] + lines
    for r, cells in enumerate(all_rows, start=1):
        out = [f'<row r="{r}" spans="1:4">']
        for c, text in enumerate(cells):
            ref = f"{column(c)}{r}"
            if text == "":
                continue
            try:
                float(text)
                out.append(f'<c r="{ref}"><v>{text}</v></c>')
            except ValueError:
                out.append(f'<c r="{ref}" t="s"><v>{shared(text)}</v></c>')
        out.append("</row>")
        sheet.append("".join(out))
    sheet.append('</sheetData><mergeCells count="1"><mergeCell ref="A1:D1"/></mergeCells></worksheet>')
    sheet_xml = "".join(sheet).encode()
    sst = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="{MAIN}" count="{len(strings)}" '
           f'uniqueCount="{len(strings)}">' + "".join(f"<si><t>{escape(s)}</t></si>" for s in strings) + "</sst>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                   '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                   '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
                   '</Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   f'<Relationship Id="rId1" Type="{RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{MAIN}" xmlns:r="{RELS}">'
                   '<sheets><sheet name="成绩" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   f'<Relationship Id="rId1" Type="{RELS}/worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId2" Type="{RELS}/styles" Target="styles.xml"/>'
                   f'<Relationship Id="rId3" Type="{RELS}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        z.writestr("xl/styles.xml", f'<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="{MAIN}"><fonts count="1"><font>'
                   '<sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill>'
                   '<fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border/></borders>'
                   '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
                   '<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs></styleSheet>')
        z.writestr("xl/sharedStrings.xml", sst)
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml)
    return len(sheet_xml)


def timed(command, report):
    subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", report, *command],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(report) as f:
        last = f.read().split("\n")[-2]
    seconds, user, system, kib = last.split()
    return float(seconds), float(user) + float(system), int(kib) * 1024


def results(text):
    """The last three cells of each row below the header."""
    rows = list(csv.reader(io.StringIO(text)))
    return [row[-3:] for row in rows[2:]]


def mib(n):
    return f"{n / (1 << 20):.1f} MiB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?")
    parser.add_argument("--write", metavar="FILE")
    parser.add_argument("--rows", type=int, nargs="+", default=[100_000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--no-office", action="store_true")
    args = parser.parse_args()
    if args.write:
        write_workbook(args.write, args.rows[0])
        return 0
    if not args.program:
        parser.error("the program to time is missing")
    office = not args.no_office and subprocess.run(["sh", "-c", "command -v soffice"], capture_output=True).returncode == 0

    print(f"fastest of {args.runs} runs, largest peak; workbook goals: <= {TIME_GOAL} s, peak <= 2x the sheet's XML")
    print("| rows | what | input | time | processor time | peak memory | peak / sheet XML | goals |")
    print("| ---: | --- | ---: | ---: | ---: | ---: | ---: | --- |")
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "time.txt")
        profile = os.path.join(folder, "profile")
        for rows in args.rows:
            book = os.path.join(folder, f"class-{rows}.xlsx")
            table = os.path.join(folder, f"class-{rows}.csv")
            xml_size = write_workbook(book, rows)
            with open(table, "w", encoding="utf-8", newline="") as f:
                f.write("三年级二班 数学 期末\n" + "".join(csv_scale.table_lines(rows)))
            cases = [("workbook: scorecalc --table IN.xlsx --output OUT.xlsx", book,
                      [args.program, "--table", book, "--output", os.path.join(folder, "out.xlsx")]),
                     ("same rows: scorecalc --table IN.csv --output OUT.csv", table,
                      [args.program, "--table", table, "--output", os.path.join(folder, "out.csv")])]
            if office:
                cases.append(("LibreOffice headless: IN.xlsx to CSV", book,
                              ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", "csv",
                               "--outdir", os.path.join(folder, "office"), book]))
                subprocess.run(cases[-1][2], capture_output=True)  # the profile made once, not timed
            best = {name: (float("inf"), float("inf"), 0) for name, _, _ in cases}
            for _ in range(args.runs):
                for name, _, command in cases:
                    seconds, cpu, peak = timed(command, report)
                    b = best[name]
                    best[name] = (min(b[0], seconds), min(b[1], cpu), max(b[2], peak))
            for index, (name, path, _) in enumerate(cases):
                seconds, cpu, peak = best[name]
                goals = ""
                if index == 0:
                    goals = f"time {'met' if seconds <= TIME_GOAL else 'MISSED'}, memory {'met' if peak <= 2 * xml_size else 'MISSED'}"
                print(f"| {rows:,} | {name} | {mib(os.path.getsize(path))} | {seconds:.2f} s | {cpu:.2f} s | {mib(peak)} "
                      f"| {peak / xml_size:.2f}x | {goals} |")
            print(f"(sheet XML {mib(xml_size)})")
            ours = subprocess.run([args.program, "--csv", book], capture_output=True, text=True).stdout
            theirs = subprocess.run([args.program, "--csv", table], capture_output=True, text=True).stdout
            if results(ours) != results(theirs):
                print("  (the workbook's results differ from the CSV's)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
