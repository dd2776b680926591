#!/usr/bin/env bash
# Has the fixture program write a table of numbers and openpyxl read them.
# Usage: check_numbers_with_openpyxl.sh <write_workbook_fixture> <check_numbers.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$python" "$2" "$1" "$folder"
