#!/usr/bin/env bash
# sanitizer-tests.sh BUILD_DIR [ctest options...]: runs the sanitizer tree's
# tests. LeakSanitizer's own stop-the-world tracer now and then crashes at a
# process's exit after every test in it has passed ("Tracer caught signal";
# "LeakSanitizer has encountered a fatal error"): the leak check did not run,
# nothing failed. A test whose only fault is that crash is run once more, on
# its own; any other failure, or the same crash twice, fails the run.
set -uo pipefail
build=$1
shift
ctest --test-dir "$build" "$@"
status=$?
[ "$status" -eq 0 ] && exit 0

failed_list="$build/Testing/Temporary/LastTestsFailed.log"
test_log="$build/Testing/Temporary/LastTest.log"
[ -f "$failed_list" ] && [ -f "$test_log" ] || exit "$status"

# The failed tests whose output ends in the tracer's crash, and whether every
# failed test is one of them.
crashed=$(python3 - "$failed_list" "$test_log" <<'EOF'
import re, sys
failed = [line.split(":", 1)[1].strip() for line in open(sys.argv[1]) if ":" in line]
log = open(sys.argv[2], errors="replace").read()
crashed = []
for name in failed:
    m = re.search(r"^\d+/\d+ Testing: " + re.escape(name) + r"\n(.*?)<end of output>", log, re.S | re.M)
    out = m.group(1) if m else ""
    tracer = "Tracer caught signal" in out and "LeakSanitizer has encountered a fatal error" in out
    failures = re.search(r"^\[  FAILED  \]|ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer: detected", out, re.M)
    if not tracer or failures:
        sys.exit(0)  # a real failure: nothing is run again
    crashed.append(name)
print("\n".join(crashed))
EOF
)
[ -n "$crashed" ] || exit "$status"

echo "== LeakSanitizer's tracer crashed at the exit of these tests after they passed; each runs once more:"
echo "$crashed"
while read -r name; do
  ctest --test-dir "$build" --output-on-failure -R "^${name}\$" || exit 1
done <<< "$crashed"
exit 0
