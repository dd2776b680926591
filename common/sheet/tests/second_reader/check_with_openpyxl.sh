#!/usr/bin/env bash
# Writes the fixture workbook with our writer and reads it with openpyxl.
# Usage: check_with_openpyxl.sh <write_workbook_fixture> <check_workbook.py>
#
# openpyxl comes with the system's Python (python3-openpyxl), which is taken
# before any other Python on the path.
set -euo pipefail
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import openpyxl' >/dev/null 2>&1; then python=$candidate; break; fi
done
if [ -z "$python" ]; then
  echo "No Python with openpyxl found (install python3-openpyxl)" >&2
  exit 1
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$1" "$folder/fixture.xlsx"
"$python" "$2" "$folder/fixture.xlsx"
