"""Texts of comma-separated files from other programs come back whole when
the workbook they were read into is saved and read by openpyxl: a .csv in
Latin-1, one in Windows-1252 and one in UTF-8, each holding the same texts
("café", "€ 5", quotation marks), are opened and saved as .xlsx by the
fixture program; openpyxl reads the texts back (a text written as the file's
raw bytes made openpyxl refuse the whole workbook).
Usage: check_texts.py <write_workbook_fixture> <folder>; exit status 0 when
every text matches."""
import os
import subprocess
import sys

import openpyxl

program, folder = sys.argv[1], sys.argv[2]
rows = [["Name", "Price"], ["café", "3"], ["naïve über", "Ångström"]]
windows_rows = rows + [["€ 5", "“quoted” – dash"]]
cases = [("latin1", "latin-1", rows), ("windows1252", "cp1252", windows_rows), ("utf8", "utf-8", windows_rows)]

failures = []
for name, encoding, table in cases:
    source = os.path.join(folder, name + ".csv")
    workbook = os.path.join(folder, name + ".xlsx")
    with open(source, "wb") as out:
        out.write("".join(",".join(row) + "\r\n" for row in table).encode(encoding))
    subprocess.run([program, "--resave", source, workbook], check=True)
    try:
        sheet = openpyxl.load_workbook(workbook).worksheets[0]
    except Exception as error:  # the workbook itself is refused
        failures.append(f"{name}: openpyxl refused the saved workbook: {error}")
        continue
    for r, row in enumerate(table, start=1):
        for c, text in enumerate(row, start=1):
            got = sheet.cell(row=r, column=c).value
            expected = int(text) if text.isdigit() else text
            if got != expected:
                failures.append(f"{name}: row {r}, column {c}: {expected!r} came back as {got!r}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
