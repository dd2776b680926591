#!/usr/bin/env bash
# index_worker.sh [build folder]: one column of the hard hit/stand table
# (six cells against a ten) computed by an index worker started through the
# master class, which also hands every cell to the index database and its
# report file, against the same cells searched in one process on the same
# engine library and seed. Prints the cells per second of each and the
# worker's share of the in-process rate. Run by hand on a quiet machine.
#   ZB_BENCH_INDEX_SPEED  the index speed option (default 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release}/bin
for program in index_worker_bench zbmultia libzbgo4a.so; do
  [ -e "$bin/$program" ] || { echo "missing $bin/$program: build the release tree first" >&2; exit 2; }
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
echo "speed option ${ZB_BENCH_INDEX_SPEED:-1}; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bin/index_worker_bench" --benchmark_format=json >"$out"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def rate(name):
    b = runs[name]
    seconds = b["real_time"] * {"s": 1, "ms": 1e-3, "us": 1e-6, "ns": 1e-9}[b["time_unit"]]
    return 6 / seconds
inproc, worker = rate("BM_IndexColumnInProcess"), rate("BM_IndexColumnWorker")
print(f"in process: {inproc:.3f} cells/s")
print(f"worker:     {worker:.3f} cells/s")
print(f"worker / in process: {worker / inproc:.3f} (target at least 0.95)")
PY
