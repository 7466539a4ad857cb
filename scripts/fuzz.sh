#!/usr/bin/env bash
# Runs the loaders' fuzz programs for longer than the tests do:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 600 seconds each, every target in turn)
# TARGET is json, mesh, png, font, audio, input, csv, settings, xml or profile. The corpus of each grows in
# build/fuzz-corpus/TARGET and is kept between runs; a finding is written to
# build/fuzz-corpus/TARGET-findings/ and ends that target's run with a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
[ -d "$here/build" ] || "$here/scripts/setup.sh"
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
cmake --build "$here/build" -j4 --target fuzz_tests grimstride_content
filter='*'
if [ $# -gt 0 ]; then
  filter=$(printf '*/%s:' "$@")
fi
GRIMSTRIDE_FUZZ_SECONDS="$seconds" GRIMSTRIDE_FUZZ_CORPUS="$here/build/fuzz-corpus" \
  GRIMSTRIDE_ASSETS="$here/build/assets" "$here/build/tests/fuzz_tests" --gtest_filter="$filter"
