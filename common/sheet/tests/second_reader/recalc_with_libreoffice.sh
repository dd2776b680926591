#!/usr/bin/env bash
# Opens each workbook of fixtures/foreign, saves it with our writer, has
# LibreOffice (headless) open that save, recalculate every formula and save
# it again, and compares the two files' results with openpyxl. Exits 77
# (skipped) where LibreOffice is not installed.
# Usage: recalc_with_libreoffice.sh <write_workbook_fixture> <fixtures/foreign> <compare_recalculated.py>
set -euo pipefail
if ! command -v soffice >/dev/null 2>&1; then
  echo "LibreOffice (soffice) is not installed: the check against its recalculation is skipped"
  exit 77
fi
source "$(dirname "$0")/with_openpyxl.sh"
mkdir -p "$folder/profile/user" "$folder/ours" "$folder/theirs"
# A profile of its own that recalculates every file it opens.
cat >"$folder/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
XCU
for file in "$2"/*.xlsx "$2"/*.ods; do
  "$1" --resave "$file" "$folder/ours/$(basename "$file").xlsx"
done
soffice "-env:UserInstallation=file://$folder/profile" --headless --convert-to xlsx --outdir "$folder/theirs" \
  "$folder"/ours/*.xlsx >/dev/null 2>&1
"$python" "$3" "$folder/ours" "$folder/theirs"
