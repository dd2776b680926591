#!/usr/bin/env bash
# Fails when a numbered step anywhere in the tree has no name. Every numbered
# step of a routine (engine, program, services, worker, tools) is named with
# what it does and why,
#   // 8. Deal two cards to each seat that bet, then the up card and the hole card
# never left bare: "// 8.", "// 9, 10.", "// 4 to 6.", nor a number whose only
# words are a remark in parentheses ("// 12. (...)"). Before it looks at the
# tree it checks its pattern against lines known to be bare or named, so
# that a pattern that matches nothing cannot pass the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# A comment that starts with a step number (8, 7b, 9, 10, 3-5, 4 to 6,
# 8 and 9, 7h-7k) and its dot, with nothing after it but a parenthesis.
bare='//[[:space:]]*[0-9]+[a-z]?([[:space:]]*(,|-|to|and)[[:space:]]*[0-9]+[a-z]?)*\.[[:space:]]*(\(|$)'

sample_bare=(
  '    // 8.'
  '// 9, 10.'
  '    // 3-5.'
  '    // 4 to 6.'
  '    // 7h-7k.'
  '    // 12. (The lean versions booked the variance as they settled each seat.)'
  '    ++g.run.NextCard;  // 14.'
)
sample_named=(
  '    // 8. Deal two cards to each seat that bet, then the up card and the hole card'
  '    // 1, 2. The statistics of a chunk start from zero'
  '    // 7h-7k. Point values, the counts and the true-count tables.'
  '    // 4 to 6. RANMAR'"'"'s lag table and carry from that pair of seeds.'
  '                // 0..n turns the stack round by m modulo n.'
  '// 3,000, 4,000, 5,000, 7,500, 10,000, and above.'
  '        // 1..10: their cell lies in the tables.)'
  '// 2^-24 below 1, so "mod 1" keeps the low 24 bits.'
)
for line in "${sample_bare[@]}"; do
  if ! grep -qE "$bare" <<<"$line"; then
    echo "check-steps.sh: the pattern misses a bare step: $line" >&2
    exit 2
  fi
done
for line in "${sample_named[@]}"; do
  if grep -qE "$bare" <<<"$line"; then
    echo "check-steps.sh: the pattern takes a named step or plain text for a bare step: $line" >&2
    exit 2
  fi
done

# Every source folder of the tree; build trees and the repository's own files
# are not sources.
folders=()
for folder in app bench common engine platform tools worker; do
  [ -d "$folder" ] && folders+=("$folder")
done
hits=$(grep -rnE "$bare" --include='*.h' --include='*.cpp' --include='*.inc' "${folders[@]}" || true)
if [ -n "$hits" ]; then
  echo "These numbered steps have no name; say what the step does and why (// 8. Deal two cards ...):"
  echo "$hits"
  exit 1
fi
echo "every numbered step in ${folders[*]} is named"
