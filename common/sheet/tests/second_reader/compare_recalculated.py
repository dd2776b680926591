"""Compares the results of every formula of the workbooks we saved (first
folder) with those LibreOffice computed when it opened and saved them again
(second folder, files of the same names), both read by openpyxl: numbers
within 1e-9 of their size, anything else the same.
Usage: compare_recalculated.py <ours> <theirs>; exit status 0 when they agree."""
import datetime
import os
import sys

import openpyxl
from openpyxl.utils.datetime import to_excel

ours, theirs = sys.argv[1], sys.argv[2]


def as_number(value, epoch):
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time, datetime.timedelta)):
        return to_excel(value, epoch)
    return value


failures = []
names = sorted(os.listdir(ours))
for name in names:
    recalculated = os.path.join(theirs, name)
    if not os.path.exists(recalculated):
        failures.append(f"{name}: LibreOffice wrote no file")
        continue
    formulas = openpyxl.load_workbook(os.path.join(ours, name))
    values = openpyxl.load_workbook(os.path.join(ours, name), data_only=True)
    other = openpyxl.load_workbook(recalculated, data_only=True)
    for sheet in formulas.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                text = getattr(cell.value, "text", cell.value)
                if not (isinstance(text, str) and text.startswith("=")):
                    continue
                # A structured reference names a table our save does not
                # write (the question before a save names the tables): no
                # other program can compute it from our file.
                if "[" in text:
                    continue
                # A date is its day number of its workbook's date system.
                mine = as_number(values[sheet.title][cell.coordinate].value, values.epoch)
                theirs_value = as_number(other[sheet.title][cell.coordinate].value, other.epoch)
                if isinstance(mine, (int, float)) and not isinstance(mine, bool) and \
                        isinstance(theirs_value, (int, float)) and not isinstance(theirs_value, bool):
                    agree = abs(mine - theirs_value) <= 1e-9 * max(1.0, abs(mine))
                else:
                    agree = mine == theirs_value
                if not agree:
                    failures.append(f"{name} {sheet.title}!{cell.coordinate} {text}: ours {mine!r}, "
                                    f"LibreOffice {theirs_value!r}")
for failure in failures:
    print(failure)
print(f"{len(names)} workbooks compared")
sys.exit(1 if failures else 0)
