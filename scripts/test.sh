#!/usr/bin/env bash
# Installs what is missing, builds and runs the test suite in two trees: the
# optimised one runs the long tests and the engine's and the worker's unit
# tests, the sanitizer one every test but the long ones (a test whose only
# fault is LeakSanitizer's tracer crashing at its exit runs once more:
# scripts/sanitizer-tests.sh).
#
# Each phase's time (wall and processor seconds) is printed at the end, so
# that a change which slows the suite shows; scripts/ci-timing.sh adds the
# slowest build steps and tests of each tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
source "$root/scripts/phase-times.sh"

phase "install" "$root/scripts/install-deps.sh"

phase "build, optimised" "$root/scripts/build.sh" release
echo "== tests (optimised build: long tests, engine and worker)"
phase "tests, optimised" ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

phase "build, sanitizer" "$root/scripts/build.sh" asan
echo "== tests (sanitizer build, long tests left out)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" \
  phase "tests, sanitizer" "$root/scripts/sanitizer-tests.sh" "$root/build/asan" --output-on-failure -j "$jobs" -LE long

phase_summary
