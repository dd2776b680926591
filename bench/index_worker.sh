#!/usr/bin/env bash
# index_worker.sh [build folder]: one column of the hard hit/stand table
# (six cells against a ten) computed by an index worker started through the
# master class, which also hands every cell to the index database and its
# report file, against the same cells searched in one process on the same
# engine library and seed. Prints the cells per second of each and the
# worker's share of the in-process rate. Run by hand on a quiet machine.
#   ZB_BENCH_INDEX_SPEED  the index speed option (default 1)
#   ZB_BENCH_ROUNDS       rounds of the two, alternating (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release}/bin
for program in index_worker_bench zbmultia libzbgo4a.so; do
  [ -e "$bin/$program" ] || { echo "missing $bin/$program: build the release tree first" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
rounds=${ZB_BENCH_ROUNDS:-3}
echo "speed option ${ZB_BENCH_INDEX_SPEED:-1}; $rounds rounds; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# The two alternate, so that a change of the machine's load falls on both;
# the best time of each is taken.
for ((r = 1; r <= rounds; ++r)); do
  for kind in InProcess Worker; do
    "$bin/index_worker_bench" --benchmark_filter="^BM_IndexColumn${kind}/" --benchmark_format=json >"$out/$kind$r.json"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$out" "$rounds" <<'PY'
import json, sys
folder, rounds = sys.argv[1], int(sys.argv[2])
def seconds(kind):
    times = []
    for r in range(1, rounds + 1):
        b = json.load(open(f"{folder}/{kind}{r}.json"))["benchmarks"][0]
        times.append(b["real_time"] * {"s": 1, "ms": 1e-3, "us": 1e-6, "ns": 1e-9}[b["time_unit"]])
    return times
inproc, worker = seconds("InProcess"), seconds("Worker")
print("in process, s per column:", " ".join(f"{t:.2f}" for t in inproc))
print("worker, s per column:    ", " ".join(f"{t:.2f}" for t in worker))
a, b = 6 / min(inproc), 6 / min(worker)
print(f"in process: {a:.3f} cells/s; worker: {b:.3f} cells/s (best of {rounds})")
print(f"worker / in process: {b / a:.3f} (target at least 0.95)")
PY
