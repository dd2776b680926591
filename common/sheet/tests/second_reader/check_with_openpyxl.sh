#!/usr/bin/env bash
# Writes the fixture workbook with our writer and reads it with openpyxl.
# Usage: check_with_openpyxl.sh <write_workbook_fixture> <check_workbook.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$1" "$folder/fixture.xlsx"
"$python" "$2" "$folder/fixture.xlsx"
