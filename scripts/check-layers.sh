#!/usr/bin/env bash
# Fails when a plain C++ layer (the engine, the records, the results block, the
# program services, the archive, the number formats, the window kit's plain
# descriptions — grid, tool bands, chart, the ask service —, the report
# document, the worker, or an area's logic) includes a Qt header. A plain folder's qt/ subfolder is its Qt side and is not checked.
# Then runs check-steps.sh: every numbered step in the tree is named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
folders=(engine common/records common/shuffle common/results common/services common/archive common/format common/grid
         common/toolbands common/chart common/risk common/ask common/report common/index_db common/sheet worker)
for d in app/*/logic; do [ -d "$d" ] && folders+=("$d"); done
# An area's calculating core (the Quillam viewer's analysis) is plain C++ too.
for d in app/*/analysis; do [ -d "$d" ] && folders+=("$d"); done
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]Q' --include='*.h' --include='*.cpp' --include='*.inc' --exclude-dir=qt \
         "${folders[@]}" 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "These plain C++ files include Qt; move the Qt part into a qt/ library or an area's models or widgets:"
  echo "$hits"
  exit 1
fi
echo "no Qt in ${folders[*]}"
# Every numbered step in the tree is named (also its own CTest check).
bash "$root/scripts/check-steps.sh"
