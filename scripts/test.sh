#!/usr/bin/env bash
# Sets up and builds everything (scripts/setup.sh), then runs every test through ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cd "$here/build"
ctest -j"$(nproc)" --output-on-failure --timeout 300 2>&1 | tee "$here/build/ctest.log" | grep -v -E '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' || true
# ctest's own status decides; its closing summary line was printed above.
grep -q '^100% tests passed' "$here/build/ctest.log"
