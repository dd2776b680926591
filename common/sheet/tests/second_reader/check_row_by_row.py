"""A workbook our writer wrote row by row (write_workbook_fixture
--row-by-row), read by openpyxl: every number bit for bit (the square root
of its place), the texts, formulas and their results, the bold first row and
the number format of column B; its texts are written in their cells
(t="inlineStr"), as only that way of writing writes them.
With --values-only it checks the values alone of the same workbook as
another program saved it (LibreOffice, whose files hold numbers to 15
significant digits: within 1e-14 of their size).
Usage: check_row_by_row.py [--values-only] <file.xlsx>; exit status 0 when
everything matches."""
import math
import struct
import sys
import zipfile

import openpyxl

values_only = sys.argv[1] == "--values-only"
path = sys.argv[-1]
failures = []


def same_bits(got, wanted):
    if not isinstance(got, (int, float)) or isinstance(got, bool):
        return False
    if values_only:
        return abs(got - wanted) <= 1e-14 * abs(wanted)
    return struct.pack("<d", float(got)) == struct.pack("<d", wanted)


values = openpyxl.load_workbook(path, data_only=True)
if values.sheetnames != ["Numbers", "Texts", "Formulas"]:
    failures.append(f"sheets {values.sheetnames}")
else:
    numbers = values["Numbers"]
    for row in range(1, 201):
        for col in range(1, 31):
            wanted = math.sqrt((row - 1) * 30 + col)
            got = numbers.cell(row=row, column=col).value
            if not same_bits(got, wanted):
                failures.append(f"Numbers R{row}C{col}: {got!r}, not {wanted!r}")
    texts = ["  spaces either side  ", 'a "quoted" <text> & more', "line\nnext", "tab\there", "caf\u00e9 \u20ac"]
    for row, text in enumerate(texts, start=1):
        got = values["Texts"].cell(row=row, column=1).value
        if got != text:
            failures.append(f"Texts A{row}: {got!r}, not {text!r}")
    results = {"A1": 1.0 + math.sqrt(2), "A2": "caf\u00e9 \u20ac!", "A3": False, "A4": "#DIV/0!", "A5": "#N/A",
               "A6": True}
    for address, wanted in results.items():
        got = values["Formulas"][address].value
        agrees = same_bits(got, wanted) if isinstance(wanted, float) else got == wanted
        if not agrees:
            failures.append(f"Formulas {address}: {got!r}, not {wanted!r}")

if not values_only and not failures:
    formulas = openpyxl.load_workbook(path)["Formulas"]
    written = {"A1": "=Numbers!A1+Numbers!B1", "A2": '=Texts!A5&"!"', "A3": "=Numbers!C1>Numbers!D1",
               "A4": "=1/0"}
    for address, formula in written.items():
        if formulas[address].value != formula:
            failures.append(f"Formulas {address}: formula {formulas[address].value!r}, not {formula!r}")
    numbers = values["Numbers"]
    if not (numbers["A1"].font.b and numbers["AD1"].font.b) or numbers["A2"].font.b:
        failures.append("the first row of Numbers is not bold alone")
    if numbers["B7"].number_format != "0.000" or numbers["C7"].number_format != "General":
        failures.append(f"number formats {numbers['B7'].number_format!r}, {numbers['C7'].number_format!r}")
    with zipfile.ZipFile(path) as archive:
        if 't="inlineStr"' not in archive.read("xl/worksheets/sheet2.xml").decode():
            failures.append("the texts are not written in their cells")

for failure in failures[:20]:
    print(failure)
sys.exit(1 if failures else 0)
