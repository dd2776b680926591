#!/usr/bin/env bash
# build.sh <kind>: configures and builds into build/<kind>.
#   release  optimised, with the benchmarks
#   asan     AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks
set -euo pipefail
kind=${1:-release}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
case "$kind" in
  # Line tables only (-g1): enough for profiles and sanitizer reports, and
  # much quicker to build than full debug information.
  release) extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
  asan) extra=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZB_SANITIZE=ON
               -DZB_BENCHMARKS=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "$jobs"
