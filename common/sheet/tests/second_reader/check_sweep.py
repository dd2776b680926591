"""Reads the workbooks sweep_workbooks drew and saved with openpyxl, a reader
of its own, and checks each against the description the program wrote of it
(<n>.tsv beside <n>.xlsx): the sheets and their order, every cell's value or
formula and the result stored with it, number formats, bold, italic,
underline and fills, column widths, row heights, hidden rows and columns,
merged blocks, notes, links, frozen panes, print areas and print titles, and
the workbook's names and the sheets' own names.
Usage: check_sweep.py <sweep_workbooks> <folder> <seed> <count>; exit status
0 when every workbook reads back as described."""
import math
import os
import re
import subprocess
import sys

import datetime
import warnings

import openpyxl
from openpyxl.styles.numbers import is_date_format
from openpyxl.utils import get_column_letter
from openpyxl.utils.datetime import to_excel

warnings.simplefilter("ignore")  # openpyxl warns of dates past its calendar

program, folder, seed, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
run = subprocess.run([program, seed, str(count), folder], capture_output=True, text=True)
failures = [line for line in run.stdout.splitlines() if line.startswith("workbook ")]
if run.returncode not in (0, 1) or (run.returncode == 1 and not failures):
    print(run.stdout, run.stderr)
    sys.exit(1)


def text(field):
    return "" if field == "-" else bytes.fromhex(field).decode("utf-8")


# A text as the file holds it: control characters as "_x" escapes, and the
# "_" of anything that looks like one escaped ("_x005F_"); a link's tip its
# tabs too. This openpyxl leaves the escapes in the texts it reads, but for
# a cell's text, from which it drops every "x005F_".
def as_written(value, tip=False):
    value = re.sub(r"_(?=[xX][0-9A-Fa-f]{4}_)", "_x005F_", value)
    value = re.sub(r"[\x00-\x08\x0b-\x1f]", lambda m: "_x%04X_" % ord(m.group()), value)
    return value.replace("\t", "_x0009_") if tip else value


def as_openpyxl_reads(value):
    return as_written(value).replace("x005F_", "")


# Formats written by the number other programs know them by, which openpyxl
# names by its own text of that number.
NUMBERED = {"m/d/yyyy": "mm-dd-yy"}


def same_value(kind, field, found, code="General", result=False):
    if kind == "n":
        wanted = float.fromhex(field)
        if is_date_format(code) and isinstance(found, (datetime.datetime, datetime.date, datetime.time,
                                                        datetime.timedelta)):
            # openpyxl gives a date, to the microsecond.
            return abs(to_excel(found) - wanted) < 1e-5
        if is_date_format(code) and found == "#VALUE!" and not -693594 <= wanted <= 2958466:
            return True  # openpyxl's dates end where the calendar it knows ends
        # openpyxl reads "-0" as the whole number 0.
        return (isinstance(found, (int, float)) and not isinstance(found, bool) and float(found) == wanted
                and (isinstance(found, int) or math.copysign(1, found) == math.copysign(1, wanted)))
    if kind == "s":
        return found == (as_written(text(field)) if result else as_openpyxl_reads(text(field)))
    if kind == "b":
        return found is (field == "1")
    if kind == "e":
        return found == field
    return found is None


def check(n):
    problems = []
    path = os.path.join(folder, f"{n}.xlsx")
    try:
        book = openpyxl.load_workbook(path)
        results = openpyxl.load_workbook(path, data_only=True)
    except Exception as error:  # the workbook itself is refused
        return [f"openpyxl refused it: {error}"]
    lines = [line.split("\t") for line in open(os.path.join(folder, f"{n}.tsv"), encoding="ascii").read().splitlines()]
    sheets = [line for line in lines if line[0] == "sheet"]
    if book.sheetnames != [text(line[2]) for line in sheets]:
        return [f"sheets {book.sheetnames!r}, described {[text(line[2]) for line in sheets]!r}"]

    def expect(what, found, wanted):
        if found != wanted:
            problems.append(f"{what}: found {found!r}, described {wanted!r}")

    for line in lines:
        kind = line[0]
        if kind == "name":
            continue
        sheet = book.worksheets[int(line[1])]
        where = f"sheet {sheet.title!r}"
        if kind == "sheet":
            rows, columns = int(line[3]), int(line[4])
            expect(f"{where} frozen pane", sheet.freeze_panes,
                   None if rows == 0 and columns == 0 else f"{get_column_letter(columns + 1)}{rows + 1}")
            area = sheet.print_area
            area = area if area is None or isinstance(area, str) else ",".join(area)
            wanted = None
            if line[5] != "-":
                r1, c1, r2, c2 = map(int, line[5].split(","))
                wanted = f"${get_column_letter(c1)}${r1}:${get_column_letter(c2)}${r2}"
            expect(f"{where} print area", area.split("!")[-1] if area else None, wanted)
        elif kind == "cell":
            row, col = int(line[2]), int(line[3])
            cell = sheet.cell(row=row, column=col)
            at = f"{where} {cell.coordinate}"
            value_kind, value, formula, code, styles = line[4], line[5], line[6], text(line[7]), line[8]
            if formula != "-":
                found = cell.value if isinstance(cell.value, str) else repr(cell.value)
                expect(f"{at} formula", found.replace("_xlfn.", ""), "=" + text(formula))
                stored = results.worksheets[int(line[1])].cell(row=row, column=col).value
                if not same_value(value_kind, value, stored, code, result=True):
                    problems.append(f"{at} result: found {stored!r}, described {value_kind} {value}")
            elif not same_value(value_kind, value, cell.value, code):
                problems.append(f"{at}: found {cell.value!r}, described {value_kind} {value}")
            expect(f"{at} format", cell.number_format, NUMBERED.get(code, code))
            expect(f"{at} bold, italic, underline",
                   (bool(cell.font.b), bool(cell.font.i), cell.font.u is not None),
                   (styles[0] == "1", styles[1] == "1", styles[2] == "1"))
            if line[10] != "-":
                expect(f"{at} fill", cell.fill.fgColor.rgb, "FF%06X" % int(line[10]))
        elif kind == "width":
            letter = get_column_letter(int(line[2]))
            width = sheet.column_dimensions[letter].width
            # The file's width is in characters of 7 pixels, margins
            # included, in 256ths of one.
            expect(f"{where} column {letter} pixels", round(width * 7), int(line[3]))
        elif kind == "height":
            height = sheet.row_dimensions[int(line[2])].height
            expect(f"{where} row {line[2]} height", round(height * 100) if height is not None else None,
                   int(line[3]))
        elif kind == "hiddencol":
            letter = get_column_letter(int(line[2]))
            expect(f"{where} column {letter} hidden", sheet.column_dimensions[letter].hidden, True)
        elif kind == "hiddenrow":
            dimension = sheet.row_dimensions[int(line[2])]
            expect(f"{where} row {line[2]} hidden", dimension.hidden or dimension.height == 0, True)
        elif kind == "merge":
            r1, c1, r2, c2 = map(int, line[2:6])
            block = f"{get_column_letter(c1)}{r1}:{get_column_letter(c2)}{r2}"
            expect(f"{where} merged {block}", block in [str(b) for b in sheet.merged_cells.ranges], True)
        elif kind == "comment":
            cell = sheet.cell(row=int(line[2]), column=int(line[3]))
            found = cell.comment.text if cell.comment else None
            expect(f"{where} {cell.coordinate} note", found, as_written(text(line[5])))
            if cell.comment and text(line[4]):
                expect(f"{where} {cell.coordinate} note's author", cell.comment.author, as_written(text(line[4])))
        elif kind == "link":
            cell = sheet.cell(row=int(line[2]), column=int(line[3]))
            link = cell.hyperlink
            # The part after "#" is the link's location.
            found = link.target + ("#" + link.location if link.location else "") if link else None
            expect(f"{where} {cell.coordinate} link", found, text(line[4]))
            if link and text(line[5]):
                expect(f"{where} {cell.coordinate} link's tip", link.tooltip,
                       as_written(text(line[5]), tip=True))
    # Print titles: the rows and the columns each sheet repeats.
    titles = {int(line[1]): (line[6], line[7]) for line in sheets}
    for index, (rows, columns) in titles.items():
        sheet = book.worksheets[index]
        expect(f"sheet {sheet.title!r} title rows", sheet.print_title_rows,
               None if rows == "-" else "$%s:$%s" % tuple(rows.split(":")))
        expect(f"sheet {sheet.title!r} title columns", sheet.print_title_cols,
               None if columns == "-" else "$%s:$%s" % tuple(columns.split(":")))
    # Names: the workbook's and each sheet's own (openpyxl holds both in one
    # list, a sheet's own with the sheet's place).
    found = sorted((d.name, d.attr_text, -1 if d.localSheetId is None else int(d.localSheetId))
                   for d in book.defined_names.definedName if not d.name.startswith("_xlnm."))
    wanted = sorted((text(line[1]), text(line[2]), int(line[3])) for line in lines if line[0] == "name")
    expect("names", found, wanted)
    return problems


for n in range(count):
    for problem in check(n)[:8]:
        failures.append(f"workbook {n}: {problem}")
for failure in failures:
    print(failure)
print(f"{count} workbooks, {len(failures)} differences")
sys.exit(1 if failures else 0)
