#!/usr/bin/env bash
# Start-up's own cost: ten alternating pairs of `grimstride --help` (the floor: loading the program
# and its libraries) and `grimstride --headless --frames 10` (to the menu), each timed on the wall
# clock; prints both medians and their ratio. Pairs alternate so the machine's load weighs on both.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/bin/grimstride}
pairs=${PAIRS:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
elapsed() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
# One of each first, so both find the program and the pack in the page cache.
elapsed "$game" --help >/dev/null
elapsed "$game" --headless --frames 10 --data "$data" >/dev/null
help=()
run=()
for ((i = 0; i < pairs; i++)); do
  help+=("$(elapsed "$game" --help)")
  run+=("$(elapsed "$game" --headless --frames 10 --data "$data")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
h=$(median "${help[@]}")
r=$(median "${run[@]}")
awk -v h="$h" -v r="$r" 'BEGIN { printf "--help %.1f ms, --headless --frames 10 %.1f ms, ratio %.2f\n", h / 1000, r / 1000, r / h }'
