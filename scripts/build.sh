#!/usr/bin/env bash
# build.sh <kind>: configures and builds into build/<kind>.
#   release  optimised, with the benchmarks
#   asan     AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks
set -euo pipefail
kind=${1:-release}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
case "$kind" in
  # No debug information in the optimised tree (it builds a quarter faster;
  # profiles still name every function): add -g1 to these flags by hand for
  # profiles by source line. The sanitizer tree keeps line tables (-g1), which
  # its reports need.
  # Its unit tests are the engine's and the worker's (the others run in the
  # sanitizer tree; -DZB_UNIT_TESTS=ALL builds them all here too).
  release) extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
                  -DZB_UNIT_TESTS=ENGINE) ;;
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
# LLVM's linker links the many test programs in about half the time.
if command -v ld.lld >/dev/null 2>&1; then
  extra+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
fi
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "$jobs"
