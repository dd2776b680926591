"""Reads back, with openpyxl, the workbooks of fixtures/foreign as this
spreadsheet saved them: every cell listed below holds the formula and the
value the writing program gave it, an array formula over its block.
Usage: check_foreign.py <folder of the saved files>; exit status 0 when
everything matches."""
import datetime
import os
import sys

import openpyxl

# file -> cell of its last sheet -> (formula or None, value, array block or None)
EXPECTED = {
    "array.xlsx": {"D1": ("=SUM(A1:A2*B1:B2)", 11, "D1"), "E1": ("=A1:A2*B1:B2", 3, "E1:E2"),
                   "E2": (None, 8, None)},
    "array.ods": {"D1": ("=SUM(A1:A2*B1:B2)", 11, "D1"), "E1": ("=A1:A2*B1:B2", 3, "E1:E2"),
                  "E2": (None, 8, None)},
    "empty_texts.xlsx": {"A1": (None, "kept", None), "B1": (None, None, None), "A2": (None, "shared", None),
                         "B2": (None, None, None), "B3": (None, None, None), "B4": (None, None, None)},
    "types.ods": {"A1": (None, 0.125, None), "B1": ("=A1*8", 1, None), "A3": (None, 1234.5, None),
                  "B3": ("=A3*2", 2469, None), "A4": (None, True, None), "B4": ("=IF(A4,1,2)", 1, None),
                  "A5": ("=A1*2", 0.25, None), "B5": ("=A1>0", True, None), "C5": ('="a"&"b"', "ab", None)},
    "texts.ods": {"A1": (None, "first line\nsecond line\nthird line", None), "B1": ("=LEN(A1)", 33, None),
                  "A2": (None, "a   b\nc  ", None), "B2": ("=LEN(A2)", 9, None)},
    # Dates read as the workbook's date system has them: 2024-02-29, not
    # 1,462 days earlier.
    "dates1904.xlsx": {"A1": (None, datetime.datetime(2024, 2, 29), None), "B1": ("=YEAR(A1)", 2024, None),
                       "F1": ('="2024-03-01"-A1', 1, None)},
    "dates1904.ods": {"A1": (None, datetime.datetime(2024, 2, 29), None), "B1": ("=YEAR(A1)", 2024, None)},
    "iso_dates.xlsx": {"A1": (None, datetime.datetime(2024, 2, 29, 12), None),
                       "A2": (None, datetime.datetime(1900, 2, 28), None)},
    # Functions LibreOffice names with a prefix in .ods, saved under their
    # own names.
    "legacy_names.ods": {"A1": ("=CEILING(2.1,0.5)", 2.5, None), "A2": ("=FLOOR(2.6,0.5)", 2.5, None),
                         "A3": ("=NORMSDIST(1)", 0.841344746068543, None),
                         "A4": ("=NORMSINV(0.975)", 1.95996398454005, None)},
    # An .ods's references in the forms other programs read in .xlsx.
    "references.ods": {"A1": ("=SUM(Data:More!A1:A1)", 102, None), "B1": ("=SUM(Data!A1:B2 Data!B2:B2)", 7, None),
                       "C1": ("=SUM((Data!A1:A2,Data!B1))", 10, None),
                       "D1": ("=SUM(Data:More!A1:B2)", 1017, None)},
    "phonetic.xlsx": {"A2": (None, "漢字", None), "B2": (None, "漢字", None), "B1": ("=LEN(A2)", 2, None)},
}

folder = sys.argv[1]
failures = []


def array_block(sheet, cell):
    value = cell.value
    if hasattr(value, "ref"):  # openpyxl 3.1: an ArrayFormula
        return value.ref
    attributes = getattr(sheet, "formula_attributes", {}).get(cell.coordinate, {})
    return attributes.get("ref") if attributes.get("t") == "array" else None


def formula_text(cell):
    value = cell.value
    if hasattr(value, "text"):
        return value.text
    return value if isinstance(value, str) and value.startswith("=") else None


for name, cells in EXPECTED.items():
    saved = os.path.join(folder, name + ".xlsx")
    formulas = openpyxl.load_workbook(saved).worksheets[-1]
    values = openpyxl.load_workbook(saved, data_only=True).worksheets[-1]
    for address, (formula, value, block) in cells.items():
        got = (formula_text(formulas[address]), values[address].value, array_block(formulas, formulas[address]))
        same_value = got[1] == value if not isinstance(value, float) else abs((got[1] or 0) - value) < 1e-12 * max(1.0, abs(value))
        if got[0] != formula or not same_value or got[2] != block:
            failures.append(f"{name} {address}: {got!r}, expected {(formula, value, block)!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
