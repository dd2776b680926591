#!/usr/bin/env bash
# Has the sweep program draw, save and read back workbooks, and openpyxl read
# them: seed ZB_SWEEP_SEED (1), ZB_SWEEP_WORKBOOKS (150) of them.
# Usage: check_sweep_with_openpyxl.sh <sweep_workbooks> <check_sweep.py>
set -euo pipefail
source "$(dirname "$0")/with_openpyxl.sh"
"$python" "$2" "$1" "$folder" "${ZB_SWEEP_SEED:-1}" "${ZB_SWEEP_WORKBOOKS:-150}"
