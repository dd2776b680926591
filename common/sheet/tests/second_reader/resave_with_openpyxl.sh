#!/usr/bin/env bash
# Opens a workbook made by another writer, saves it with our writer and has
# openpyxl compare the two.
# Usage: resave_with_openpyxl.sh <write_workbook_fixture> <fixture.xlsx> <check_resaved.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$1" --resave "$2" "$folder/resaved.xlsx"
"$python" "$3" "$2" "$folder/resaved.xlsx"
