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
# A compiler cache, where the machine has one, makes rebuilds of unchanged
# sources (and of other checkouts of the same tree) nearly free.
if command -v ccache >/dev/null 2>&1; then
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
fi
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "$jobs"
