#!/usr/bin/env bash
# Opens a workbook made by another writer, saves it with our writer and has
# openpyxl compare the two.
# Usage: resave_with_openpyxl.sh <write_workbook_fixture> <fixture.xlsx> <check_resaved.py>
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
"$1" --resave "$2" "$folder/resaved.xlsx"
"$python" "$3" "$2" "$folder/resaved.xlsx"
