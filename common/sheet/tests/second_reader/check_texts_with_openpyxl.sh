#!/usr/bin/env bash
# Has the fixture program save .csv files of several code pages as workbooks
# and openpyxl read their texts back.
# Usage: check_texts_with_openpyxl.sh <write_workbook_fixture> <check_texts.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$python" "$2" "$1" "$folder"
