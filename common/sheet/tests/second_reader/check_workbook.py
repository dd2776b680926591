"""Reads the workbook written by write_workbook_fixture with openpyxl, a reader
of its own, and checks what it finds against figures worked out by hand:
formula texts, cached results, bold, widths, the frozen pane, the print
area, a sheet's default sizes, the default font, hidden gridlines and the
chart drawn over the items. Exit status 0 when everything matches."""
import sys

import openpyxl

path = sys.argv[1]
failures = []


def expect(what, found, wanted):
    if found != wanted:
        failures.append(f"{what}: found {found!r}, wanted {wanted!r}")


book = openpyxl.load_workbook(path)
expect("sheets", book.sheetnames, ["Figures", "Notes"])
figures = book["Figures"]
expect("A1", figures["A1"].value, "Item")
expect("A1 bold", figures["A1"].font.b, True)
expect("A2 bold", bool(figures["A2"].font.b), False)
expect("B2", figures["B2"].value, 1234.5)
expect("B2 format", figures["B2"].number_format, "#,##0.00")
expect("B3", figures["B3"].value, 0.125)
expect("B3 format", figures["B3"].number_format, "0.0%")  # 12.5% typed keeps its decimal
# The short date and the elapsed time are written by their numbers (14 and
# 46), which openpyxl names by its own texts of them.
expect("B12 format", figures["B12"].number_format, "mm-dd-yy")
expect("B12 is a date", figures["B12"].is_date, True)
expect("B13 format", figures["B13"].number_format, "[h]:mm:ss")
expect("B4 formula", figures["B4"].value, "=SUM(B2:B3)")
expect("B5 formula", figures["B5"].value, "=ROUND(2.5,0)")
expect("B6 formula", figures["B6"].value, "=B2/0")
# Control characters travel as "_x" escapes, which this openpyxl leaves in the
# text it reads; a text that looks like such an escape has its "_" escaped,
# which openpyxl removes.
expect("A8", figures["A8"].value, "a_x000D_\nb_x000E_")
expect("A9", figures["A9"].value, "_x000D_")
# A width of 20 characters is stored with the cell margins of 5 pixels of 7
# pixels a character, in 256ths: floor((20 + 5/7) * 256) / 256 = 20.7109375.
expect("column A width", figures.column_dimensions["A"].width, 20.7109375)
expect("frozen pane", figures.freeze_panes, "A2")
expect("merged cells", [str(block) for block in figures.merged_cells.ranges], ["C1:D2"])
expect("merged cells' first value", figures["C1"].value, "Merged")
# openpyxl gives the print area as a text or as a list of ranges by version.
area = figures.print_area
area = area if isinstance(area, str) else ",".join(area)
expect("print area", area.split("!")[-1], "$A$1:$B$7")
expect("Notes A1 formula", book["Notes"]["A1"].value, "=Figures!B5*2")

# Notes: rows 20 points high by default; every column 12 characters wide,
# 12 + 5/7 characters in 256ths: floor(12.714... * 256) / 256 = 12.7109375,
# one run from column A to the sheet's last column (256).
notes = book["Notes"]
expect("Notes default row height", float(notes.sheet_format.defaultRowHeight), 20.0)
expect("Notes columns width", notes.column_dimensions["A"].width, 12.7109375)
expect("Notes columns reach", notes.column_dimensions["A"].max, 256)
# The default font, Arial 10, is the file's first font and that of a cell
# without a format of its own.
expect("Notes A1 font", (notes["A1"].font.name, float(notes["A1"].font.sz)), ("Arial", 10.0))
expect("A1 font", figures["A1"].font.name, "Arial")
expect("gridlines", (figures.sheet_view.showGridLines, notes.sheet_view.showGridLines), (False, False))
# The chart: one series of the amounts, labelled by the items, named by B1.
expect("charts", len(figures._charts), 1)
if figures._charts:
    series = figures._charts[0].series
    expect("series", len(series), 1)
    if series:
        expect("values", series[0].val.numRef.f, "Figures!$B$2:$B$3")
        expect("labels", series[0].cat.strRef.f if series[0].cat.strRef else series[0].cat.numRef.f,
               "Figures!$A$2:$A$3")
        expect("name", series[0].tx.strRef.f, "Figures!$B$1")

# The results each formula had when the file was written.
values = openpyxl.load_workbook(path, data_only=True)
expect("B4 value", values["Figures"]["B4"].value, 1234.625)
expect("B5 value", values["Figures"]["B5"].value, 3)
expect("B6 value", values["Figures"]["B6"].value, "#DIV/0!")
expect("B7 value", values["Figures"]["B7"].value, "n=3")
expect("Notes A1 value", values["Notes"]["A1"].value, 6)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
