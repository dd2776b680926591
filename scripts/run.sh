#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
if [ -x "$root/build/release/bin/zbdataa" ]; then
  exec "$root/build/release/bin/zbdataa" "$@"
fi
echo "Built everything into build/release/bin. The main program does not exist yet, so nothing was started."
