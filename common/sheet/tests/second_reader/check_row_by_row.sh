#!/usr/bin/env bash
# Has the fixture program write a workbook row by row and openpyxl read it;
# where LibreOffice is installed, LibreOffice (headless) opens it and saves it
# again, and openpyxl checks the values of its file too.
# Usage: check_row_by_row.sh <write_workbook_fixture> <check_row_by_row.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$1" --row-by-row "$folder/rows.xlsx"
"$python" "$2" "$folder/rows.xlsx"
if command -v soffice >/dev/null 2>&1; then
  mkdir -p "$folder/profile" "$folder/theirs"
  soffice "-env:UserInstallation=file://$folder/profile" --headless --convert-to xlsx --outdir "$folder/theirs" \
    "$folder/rows.xlsx" >/dev/null 2>&1
  "$python" "$2" --values-only "$folder/theirs/rows.xlsx"
else
  echo "LibreOffice (soffice) is not installed: only openpyxl read the workbook"
fi
