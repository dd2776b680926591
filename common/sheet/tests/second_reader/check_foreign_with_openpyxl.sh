#!/usr/bin/env bash
# Opens each workbook of fixtures/foreign, saves it with our writer and has
# openpyxl read what the save holds.
# Usage: check_foreign_with_openpyxl.sh <write_workbook_fixture> <fixtures/foreign> <check_foreign.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
for file in "$2"/*.xlsx "$2"/*.ods; do
  "$1" --resave "$file" "$folder/$(basename "$file").xlsx"
done
"$python" "$3" "$folder"
