#!/usr/bin/env bash
# Sets up and builds everything (scripts/setup.sh), then starts the game with any arguments given.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
exec "$here/build/bin/grimstride" "$@"
