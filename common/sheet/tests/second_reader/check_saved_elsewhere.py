"""Saves each workbook of fixtures/saved_elsewhere with our writer (the
fixture program's --resave) and reads the save with openpyxl: the sheets'
names, the names of the workbook and of each sheet (localSheetId), the print
areas, and the results stored with the formulas, which are the figures
LibreOffice computes for the files. Where LibreOffice is installed, it then
computes the saved formulas afresh (the results left out, every sheet
exported as comma-separated text) and must come to the same figures; where
it is not, that part is skipped with a message.
Usage: check_saved_elsewhere.py <write_workbook_fixture> <fixtures folder> <work folder>"""
import csv
import glob
import os
import shutil
import subprocess
import sys

import openpyxl

program, fixtures, work = sys.argv[1], sys.argv[2], sys.argv[3]

# file: sheets, names as (name, localSheetId, reference), print areas by
# sheet, and cells with their figures.
CASES = {
    "names.ods": {
        "sheets": ["Data", "My Data"],
        "names": [("Others", None, "'My Data'!$A$1:$A$3"), ("Prices", None, "Data!$A$1:$A$4"),
                  ("Rate", None, "0.5"), ("Twice", None, "Data!$A$1*2")],
        "print": {"Data": "$A$1:$B$4"},
        "cells": {("Data", "B1"): 100, ("Data", "B2"): 1, ("Data", "B4"): 20, ("Data", "B5"): 6},
    },
    "names_print_range.ods": {
        "sheets": ["Data", "My Data"],
        "names": [("Others", None, "'My Data'!$A$1:$A$3"), ("Prices", None, "Data!$A$1:$A$4"),
                  ("Rate", None, "0.5"), ("Twice", None, "Data!$A$1*2")],
        "print": {"Data": "$A$1:$B$4"},
        "cells": {("Data", "B1"): 100, ("Data", "B5"): 6},
    },
    "sheet_names.xlsx": {
        "sheets": ["S1", "S2"],
        "names": [("Glob", None, "'S2'!$A$2"), ("Loc", 0, "'S1'!$A$1:$A$2"), ("Loc", 1, "'S2'!$A$1:$A$2")],
        "cells": {("S1", "B1"): 3, ("S2", "B1"): 30, ("S1", "B2"): 20, ("S2", "B2"): 20},
    },
    "sheet_names.ods": {
        "sheets": ["S1", "S2"],
        "names": [("Glob", None, "'S2'!$A$2"), ("Loc", 0, "'S1'!$A$1:$A$2"), ("Loc", 1, "'S2'!$A$1:$A$2")],
        "cells": {("S1", "B1"): 3, ("S2", "B1"): 30, ("S1", "B2"): 20},
    },
    "long_sheet_names.ods": {
        "sheets": ["Results of the first session of", "Results of the first session -1", "Sum"],
        "names": [],
        "cells": {("Sum", "A1"): 10, ("Sum", "A2"): 100},
    },
    "parts_lo.ods": {
        "sheets": ["Data", "Filtered", "Rich", "Hidden"],
        "names": [],
        "hidden_rows": {"Data": [3]},
        "hidden_columns": {"Data": ["C"]},
        "cells": {("Data", "B3"): -3, ("Hidden", "A1"): 42},
    },
    "macros_lo.xlsm": {
        "sheets": ["Data"],
        "names": [],
        "cells": {("Data", "A1"): 4, ("Data", "A2"): 40},
    },
    "number_styles.ods": {
        "sheets": ["Formats"],
        "names": [],
        "formats": {("Formats", "B1"): "0.0%", ("Formats", "B5"): "[$\u20ac-407] #,##0.00",
                    ("Formats", "B8"): "# ?/?", ("Formats", "B12"): "#,##0.0,,",
                    ("Formats", "B15"): '0.00;(0.00);"zero"', ("Formats", "B18"): "yyyy-mm-dd"},
        "cells": {("Formats", "A2"): "0%", ("Formats", "A11"): "#,##0"},
    },
    "hidden_lo.xlsx": {
        "sheets": ["Data"],
        "names": [],
        "hidden_rows": {"Data": [3]},
        "hidden_columns": {"Data": ["B"]},
        "merged": {"Data": ["A4:B4"]},
        "cells": {("Data", "A2"): 1, ("Data", "C4"): 9},
    },
    "notes_links_merged.ods": {
        "sheets": ["Data"],
        "names": [],
        "merged": {"Data": ["A4:B4"]},
        "cells": {("Data", "A2"): 1, ("Data", "C4"): 9},
    },
    "runs_semicolons.csv": {
        "sheets": ["data"],
        "names": [],
        "cells": {("data", "B1"): "Result, units", ("data", "B2"): -12.5, ("data", "C2"): "a;b",
                  ("data", "B3"): 1234.75, ("data", "B4"): 7, ("data", "C4"): 'say "hi", then'},
    },
}

failures = []
saves = {}
for name, case in CASES.items():
    saved = os.path.join(work, name + ".xlsx")
    done = subprocess.run([program, "--resave", os.path.join(fixtures, name), saved], capture_output=True,
                          text=True)
    if done.returncode != 0:
        failures.append(f"{name}: not saved: {done.stderr.strip()}")
        continue
    saves[name] = saved
    book = openpyxl.load_workbook(saved, data_only=True)
    if book.sheetnames != case["sheets"]:
        failures.append(f"{name}: sheets {book.sheetnames}, not {case['sheets']}")
        continue
    names = sorted((d.name, d.localSheetId, d.attr_text) for d in book.defined_names.definedName
                   if not d.name.startswith("_xlnm."))
    if names != sorted(case["names"], key=lambda n: (n[0], -1 if n[1] is None else n[1], n[2])):
        failures.append(f"{name}: names {names}, not {case['names']}")
    for sheet, area in case.get("print", {}).items():
        found = book[sheet].print_area
        if found != [area] and found != area:
            failures.append(f"{name}: print area of {sheet} {found}, not {area}")
    for sheet, rows in case.get("hidden_rows", {}).items():
        found = [r for r in range(1, 20) if book[sheet].row_dimensions[r].hidden]
        if found != rows:
            failures.append(f"{name}: hidden rows of {sheet} {found}, not {rows}")
    for sheet, columns in case.get("hidden_columns", {}).items():
        found = [c for c in "ABCDEFG" if book[sheet].column_dimensions[c].hidden]
        if found != columns:
            failures.append(f"{name}: hidden columns of {sheet} {found}, not {columns}")
    for sheet, blocks in case.get("merged", {}).items():
        found = sorted(str(r) for r in book[sheet].merged_cells.ranges)
        if found != blocks:
            failures.append(f"{name}: merged cells of {sheet} {found}, not {blocks}")
    for (sheet, cell), code in case.get("formats", {}).items():
        found = book[sheet][cell].number_format
        if found != code:
            failures.append(f"{name}: {sheet}!{cell} formatted {found!r}, not {code!r}")
    for (sheet, cell), figure in case["cells"].items():
        got = book[sheet][cell].value
        if got != figure:
            failures.append(f"{name}: {sheet}!{cell} stores {got!r}, not {figure!r}")

if shutil.which("soffice") is None:
    print("LibreOffice (soffice) is not installed: the saves were not computed afresh by it")
else:
    # openpyxl writes the formulas without their results, which LibreOffice
    # then computes, every file in one run.
    bare = {}
    for name, saved in saves.items():
        bare[name] = os.path.join(work, "bare_" + os.path.splitext(name)[0] + ".xlsx")
        openpyxl.load_workbook(saved).save(bare[name])
    out = os.path.join(work, "computed")
    subprocess.run(["soffice", "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                    "--outdir", out] + list(bare.values()), check=True, capture_output=True)
    for name, path in bare.items():
        stem = os.path.splitext(os.path.basename(path))[0]
        for (sheet, cell), figure in CASES[name]["cells"].items():
            found = glob.glob(os.path.join(out, glob.escape(stem + "-" + sheet) + ".csv"))
            if not found:
                failures.append(f"{name}: LibreOffice wrote no sheet {sheet}")
                continue
            rows = list(csv.reader(open(found[0], encoding="utf-8")))
            col = openpyxl.utils.cell.column_index_from_string(cell.rstrip("0123456789"))
            row = int(cell[len(cell.rstrip("0123456789")):])
            got = rows[row - 1][col - 1] if row <= len(rows) and col <= len(rows[row - 1]) else ""
            if got != str(figure):
                failures.append(f"{name}: LibreOffice computes {sheet}!{cell} as {got!r}, not {figure!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
