#!/usr/bin/env bash
# ci-timing.sh [--report-only]: runs the test command (scripts/test.sh, which
# prints the time of each phase) and then, for each tree, the slowest build
# steps (from Ninja's log) and the slowest tests (from CTest's cost data), so
# that a change which slows CI shows where. With --report-only it reads the
# trees as the last run left them. To see CI's own machine, pin it to two
# cores from a fresh clone:
#   git clone -q . /tmp/ci && cd /tmp/ci && CCACHE_DISABLE=1 CI=true taskset -c 0,1 scripts/ci-timing.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != "--report-only" ]; then
  "$root/scripts/test.sh"
fi
# The lists below end their pipes early (head): a pipe's first commands may
# then be ended by SIGPIPE, which is no failure here.
set +o pipefail
for kind in release asan; do
  tree=$root/build/$kind
  [ -d "$tree" ] || continue
  if [ -f "$tree/.ninja_log" ]; then
    echo "== slowest build steps, $kind (wall seconds of the last build)"
    # One line per step: a step with several outputs is listed once.
    awk 'NR > 1 && !seen[$1 " " $2]++ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$tree/.ninja_log" |
      sort -rn | head -15
  fi
  costs=$tree/Testing/Temporary/CTestCostData.txt
  if [ -f "$costs" ]; then
    echo "== slowest tests, $kind (seconds, last run)"
    awk '/^---/ { exit } NF == 3 { printf "%8.1f  %s\n", $3, $1 }' "$costs" | sort -rn | head -15
    awk '/^---/ { exit } NF == 3 { t += $3; n++ } END { printf "%8.1f  all %d tests together\n", t, n }' "$costs"
  fi
done
