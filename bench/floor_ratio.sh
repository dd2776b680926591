#!/usr/bin/env bash
# floor_ratio.sh: the engine benchmark's speed as a share of the reference
# simulator's, measured in one sitting (run by hand, not by the tests).
#
# The reference ("floor") plays the same game as the benchmark's case (a)
# with nothing but the sum of the results: how fast one core can play a
# round. Machines differ and drift, so only the ratio of the two, taken in
# the same minute, means something. The script builds the reference, then
# for each case runs separate processes alternately, reference then engine,
# each pinned to the same core, and prints every pair, the median of the
# paired ratios against its target and how far each engine process lies from
# the engine's median. Both sides are timed by their own processor time, so
# that the neighbours' work on a shared machine weighs less.
#
#   case (a)  engine BM_GameR1Penetrated  against  floor
#   case (b)  engine BM_CountingOneSeat   against  floor --per-tc
#
# Options:
#   --program NAME   the benchmark program in build/release/bin (engine_bench,
#                    engine_standard_bench, engine_multi_bench)
#   --bench FILE     a benchmark binary anywhere (an older build, say)
#   --pairs N        pairs per case (10)
#   --seconds S      seconds each process plays (3)
#   --cpu N          the core every process is pinned to (the last one)
#   --no-huge-pages  every process runs with transparent huge pages refused
#   --floor FILE     floor.cpp of the reference (../shared/bench/floor/floor.cpp)
#   --front-end      before and after each engine process, runs front_end_probe
#                    (bench/front_end_probe.cpp): on a virtual machine the core
#                    may share its host core's instruction fetch with work this
#                    machine cannot see, for seconds at a time, and the engine
#                    then plays a third slower. Each pair is marked alone (both
#                    probes under 1.1), shared (both over 1.2) or mixed, and the
#                    engine's median and spread are also given for the pairs
#                    played alone and for those played shared.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

program=engine_bench
bench=
pairs=10
seconds=3
cpu=$(($(nproc) - 1))
no_huge_pages=0
floor_src="$root/../shared/bench/floor/floor.cpp"
front_end=0
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --bench) bench=$2; shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --no-huge-pages) no_huge_pages=1; shift ;;
    --floor) floor_src=$2; shift 2 ;;
    --front-end) front_end=1; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[ -n "$bench" ] || bench="$root/build/release/bin/$program"
if [ ! -x "$bench" ]; then
  echo "no benchmark program at $bench: build the release tree first (scripts/build.sh release)" >&2
  exit 2
fi
if [ ! -f "$floor_src" ]; then
  echo "no reference simulator at $floor_src (use --floor)" >&2
  exit 2
fi

floor_bin="$root/build/floor/floor"
mkdir -p "$(dirname "$floor_bin")"
if [ ! -x "$floor_bin" ] || [ "$floor_src" -nt "$floor_bin" ]; then
  g++ -std=c++20 -O3 -march=native -pthread -o "$floor_bin" "$floor_src"
fi
probe_bin="$root/build/floor/front_end_probe"
probe_src="$root/bench/front_end_probe.cpp"
if [ "$front_end" = 1 ] && { [ ! -x "$probe_bin" ] || [ "$probe_src" -nt "$probe_bin" ]; }; then
  g++ -std=c++20 -O2 -o "$probe_bin" "$probe_src"
fi

# Runs a command pinned to the core, with huge pages refused when asked
# (the refusal is inherited through exec).
pinned() {
  if [ "$no_huge_pages" = 1 ]; then
    taskset -c "$cpu" python3 -c '
import ctypes, os, sys
PR_SET_THP_DISABLE = 41
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0:
    sys.exit("huge pages could not be refused")
os.execvp(sys.argv[1], sys.argv[1:])' "$@"
  else
    taskset -c "$cpu" "$@"
  fi
}

# Rounds per second of processor time of one reference process.
floor_rate() {
  pinned "$floor_bin" --seconds "$seconds" "$@" |
    awk '/^user cpu/ { for (i = 1; i <= NF; ++i) if ($i == "ns/round") print 1e9 / $(i - 1) }'
}

# Rounds per second of processor time of one engine process (each iteration
# is a chunk of 1,000,000 rounds).
engine_rate() {
  pinned "$bench" --benchmark_filter="^$1/" --benchmark_min_time="$seconds" --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
print(1e6 / (b["cpu_time"] * scale))'
}

# The front-end probe's ratio on the core (1.0 alone; see --front-end).
front_end_ratio() {
  pinned "$probe_bin" | awk '/^front end:/ { print $3 }'
}

echo "engine: $bench"
echo "reference: $floor_bin  (core $cpu, $pairs pairs of ${seconds} s, huge pages $([ $no_huge_pages = 1 ] && echo refused || echo allowed))"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

run_case() {
  local label=$1 engine_case=$2 target=$3
  shift 3
  local ratios=() rates=() states=()
  echo
  echo "case $label: $engine_case against floor $*"
  for ((i = 1; i <= pairs; ++i)); do
    local f e before= after= state=-
    f=$(floor_rate "$@")
    [ "$front_end" = 1 ] && before=$(front_end_ratio)
    e=$(engine_rate "$engine_case")
    if [ "$front_end" = 1 ]; then
      after=$(front_end_ratio)
      state=$(python3 -c "b, a = $before, $after
print('alone' if max(b, a) < 1.1 else 'shared' if min(b, a) > 1.2 else 'mixed')")
    fi
    ratios+=("$(python3 -c "print($e / $f)")")
    rates+=("$e")
    states+=("$state")
    printf '  pair %2d  floor %6.2f M/s  engine %6.2f M/s  ratio %.3f' "$i" \
      "$(python3 -c "print($f / 1e6)")" "$(python3 -c "print($e / 1e6)")" "${ratios[-1]}"
    [ "$front_end" = 1 ] && printf '  front end %s/%s %s' "$before" "$after" "$state"
    printf '\n'
  done
  python3 - "$target" "${ratios[*]}" "${rates[*]}" "${states[*]}" <<'EOF'
import statistics, sys
target = float(sys.argv[1])
ratios = [float(x) for x in sys.argv[2].split()]
rates = [float(x) for x in sys.argv[3].split()]
states = sys.argv[4].split()
median = statistics.median(ratios)
engine = statistics.median(rates)
spread = [(r / engine - 1) * 100 for r in rates]
print(f"  median ratio {median:.3f} (range {min(ratios):.3f}-{max(ratios):.3f}), target {target}: "
      f"{'met' if median >= target else 'not met'}")
print(f"  engine median {engine / 1e6:.2f} M rounds/s; processes {min(spread):+.1f} % to {max(spread):+.1f} % "
      f"of it: {'every one within 10 %' if max(abs(s) for s in spread) <= 10 else 'not every one within 10 %'}")
for state in ("alone", "shared"):
    part = [(r, q) for r, q, s in zip(rates, ratios, states) if s == state]
    if not part:
        continue
    m = statistics.median(r for r, _ in part)
    dev = [(r / m - 1) * 100 for r, _ in part]
    print(f"  {state}: {len(part)} pairs, median ratio {statistics.median(q for _, q in part):.3f}, engine median "
          f"{m / 1e6:.2f} M rounds/s, processes {min(dev):+.1f} % to {max(dev):+.1f} % of it")
EOF
}

# The targets go by the build the program plays (an older binary given by
# --bench too).
case "$(basename "$bench")" in
  engine_standard_bench*) target_a=0.6 target_b=0.4 ;;
  *) target_a=0.5 target_b=0.35 ;;
esac
run_case "(a)" BM_GameR1Penetrated "$target_a"
run_case "(b)" BM_CountingOneSeat "$target_b" --per-tc
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
