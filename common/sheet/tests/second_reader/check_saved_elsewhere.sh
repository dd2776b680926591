#!/usr/bin/env bash
# Has the fixture program open and save the workbooks other programs wrote
# (fixtures/saved_elsewhere), and openpyxl read each save back; LibreOffice
# then computes the saved formulas afresh where it is installed.
# Usage: check_saved_elsewhere.sh <write_workbook_fixture> <fixtures folder> <check_saved_elsewhere.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$python" "$3" "$1" "$2" "$folder"
