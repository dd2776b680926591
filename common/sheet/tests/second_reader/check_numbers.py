"""Numbers written by this spreadsheet and read by openpyxl come back bit for
bit: a table of doubles (boundaries, the largest and smallest finite,
subnormals, random numbers of every size) is handed to the fixture program,
which writes them into a workbook; openpyxl reads them back.
Usage: check_numbers.py <write_workbook_fixture> <folder>; exit status 0
when every number matches."""
import os
import random
import struct
import subprocess
import sys

import openpyxl

program, folder = sys.argv[1], sys.argv[2]
numbers = [0.1, 0.1 + 0.2, 1 / 3, 2 / 3, 1e15 + 0.3, 9007199254740993.0, 123456789012345678.0,
           sys.float_info.max, -sys.float_info.max, sys.float_info.min, 5e-324, -5e-324,
           sys.float_info.min / 3, 1e-300, 1e-310, 1.0000000000000002, 1.9999999999999998]
generator = random.Random(20261216)
numbers += [generator.uniform(1.0, 2.0) for _ in range(400)]
while len(numbers) < 800:
    value = struct.unpack("<d", generator.getrandbits(64).to_bytes(8, "little"))[0]
    if value == value and abs(value) != float("inf"):
        numbers.append(value)

listing = os.path.join(folder, "numbers.txt")
workbook = os.path.join(folder, "numbers.xlsx")
with open(listing, "w") as out:
    out.write("".join(value.hex() + "\n" for value in numbers))
subprocess.run([program, "--numbers", listing, workbook], check=True)

sheet = openpyxl.load_workbook(workbook).worksheets[0]
failures = []
for row, value in enumerate(numbers, start=1):
    got = sheet.cell(row=row, column=1).value
    if not isinstance(got, (int, float)) or struct.pack("<d", float(got)) != struct.pack("<d", value):
        if not (value == 0 and got == 0 and isinstance(got, int)):  # openpyxl reads "0" as the int 0
            failures.append(f"A{row}: {value!r} ({value.hex()}) came back as {got!r}")
for failure in failures[:20]:
    print(failure)
if failures:
    print(f"{len(failures)} of {len(numbers)} numbers changed")
sys.exit(1 if failures else 0)
