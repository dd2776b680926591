#!/usr/bin/env bash
# worker_scaling.sh [build folder]: rounds per second of game R1 played by n
# worker processes (n = 1, 2, 4 and the machine's cores) through the real
# path, beside n times the one-process engine benchmark of the same game.
# Run by hand on a quiet machine (the load is printed first); the worker
# figures include the run driver's own pause after each chunk (2 % of the
# chunk's time with the Standard build, 3 % with the fullest).
# Last, as many engine benchmark processes as the machine has cores play at
# once, one pinned to each core: what the machine itself gives all its cores,
# beside which the workers' figure for all cores is read.
#   ZB_BENCH_CHUNKS  chunks of a million rounds per worker (default 160)
#   ZB_BENCH_REPEAT  repetitions of the one-process benchmark (default 5)
#   ZB_BENCH_TICK_MS time between the master's ticks (default 2500)
# For every worker count it also prints the spread of the workers' finishing
# times (a part of the run's length) and the largest peak resident memory of
# a worker; for the all-core case, the workers' rounds per second beside the
# machine's own all-core figure of the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release}/bin
if [ "${ZB_BENCH_FULL:-0}" = 1 ]; then engine=engine_bench library=libzbgo5a.so
else engine=engine_standard_bench library=libzbgo1a.so; fi
for program in $engine worker_runs_bench zbmultia $library; do
  [ -e "$bin/$program" ] || { echo "missing $bin/$program: build the release tree first" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "build: $library; machine: $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bin/$engine" --benchmark_filter='^BM_GameR1Penetrated/' \
  --benchmark_repetitions="${ZB_BENCH_REPEAT:-5}" --benchmark_format=json >"$out/engine.json"
"$bin/worker_runs_bench" --benchmark_format=json >"$out/workers.json"
cores=$(nproc)
for ((core = 0; core < cores; ++core)); do
  taskset -c "$core" "$bin/$engine" --benchmark_filter='^BM_GameR1Penetrated/' \
    --benchmark_repetitions=3 --benchmark_format=json >"$out/together$core.json" &
done
wait
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$out/engine.json" "$out/workers.json" "$out"/together*.json <<'PY'
import json, statistics, sys

def median_rate(path):
    runs = [b["rounds_per_second"] for b in json.load(open(path))["benchmarks"]
            if b.get("run_type") == "iteration"]
    return statistics.median(runs)

one = median_rate(sys.argv[1])
print(f"one process, engine benchmark (median): {one / 1e6:.2f} M rounds/s")
print(f"{'workers':>7} {'M rounds/s':>11} {'ratio to n x one':>17} {'finish spread':>14} {'peak RSS MB':>12}")
rows = []
for b in json.load(open(sys.argv[2]))["benchmarks"]:
    n = int(b["workers"])
    rate = b["rounds_per_second"]
    rows.append((n, rate))
    print(f"{n:>7} {rate / 1e6:>11.2f} {rate / (n * one):>17.3f} {b.get('finish_spread', 0) * 100:>13.1f}% "
          f"{b.get('worker_peak_rss_kb', 0) / 1024:>12.1f}")
together = [median_rate(path) for path in sys.argv[3:]]
total = sum(together)
print(f"machine: {len(together)} engine benchmark processes at once, one per core: "
      f"{total / 1e6:.2f} M rounds/s, {total / (len(together) * one):.3f} of n x one "
      f"(each {min(together) / 1e6:.2f} to {max(together) / 1e6:.2f})")
all_cores = [rate for n, rate in rows if n == len(together)]
if all_cores:
    print(f"workers on all {len(together)} cores against the machine's all-core figure: "
          f"{all_cores[0] / total:.3f}")
PY
