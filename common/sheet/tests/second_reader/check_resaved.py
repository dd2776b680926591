"""Compares a workbook made by another writer with the same workbook opened
and saved by this spreadsheet, both read by openpyxl: every formula the same
text, every value and every result the first file stores the same (numbers
within 1e-9 of their size), and every cell's note and link the same.
Usage: check_resaved.py <original.xlsx> <resaved.xlsx>; exit status 0 when
everything matches."""
import sys

import openpyxl

original, resaved = sys.argv[1], sys.argv[2]
failures = []


def same(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= 1e-9 * max(1.0, abs(a))
    return a == b


for data_only in (False, True):
    before = openpyxl.load_workbook(original, data_only=data_only)
    after = openpyxl.load_workbook(resaved, data_only=data_only)
    if before.sheetnames != after.sheetnames:
        failures.append(f"sheets: {before.sheetnames} became {after.sheetnames}")
        break
    for name in before.sheetnames:
        for row in before[name].iter_rows():
            for cell in row:
                if cell.value is None:
                    continue  # a volatile formula's result, which the first file does not store
                got = after[name][cell.coordinate].value
                if not same(cell.value, got):
                    what = "value" if data_only else "formula or value"
                    failures.append(f"{name}!{cell.coordinate} {what}: {cell.value!r} became {got!r}")

# Cells' notes and links come back with their cells.
before = openpyxl.load_workbook(original)
after = openpyxl.load_workbook(resaved)
for name in before.sheetnames:
    for row in before[name].iter_rows():
        for cell in row:
            got = after[name][cell.coordinate]
            if cell.comment is not None:
                wanted = (cell.comment.text, cell.comment.author)
                found = (got.comment.text, got.comment.author) if got.comment is not None else None
                if found != wanted:
                    failures.append(f"{name}!{cell.coordinate} note: {wanted!r} became {found!r}")
            if cell.hyperlink is not None:
                wanted = (cell.hyperlink.target, cell.hyperlink.location, cell.hyperlink.tooltip)
                link = got.hyperlink
                found = (link.target, link.location, link.tooltip) if link is not None else None
                if found != wanted:
                    failures.append(f"{name}!{cell.coordinate} link: {wanted!r} became {found!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
