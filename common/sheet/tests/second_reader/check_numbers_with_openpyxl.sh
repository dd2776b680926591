#!/usr/bin/env bash
# Has the fixture program write a table of numbers and openpyxl read them.
# Usage: check_numbers_with_openpyxl.sh <write_workbook_fixture> <check_numbers.py>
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
"$python" "$2" "$1" "$folder"
