#!/usr/bin/env bash
# Times the window's frames: runs the game in a window for 660 frames (on a virtual display from
# Xvfb when there is no display) and prints the app's own line for the 600 frames after its first
# second, which at a steady 60 a second take 10 s.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/bin/grimstride}
data=$(mktemp -d)
log=$data/window.log
xvfb=
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "no display and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 720x1280x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  sleep 1
fi
status=0
"$game" --frames 660 --data "$data" --log "$log" >/dev/null || status=$?
[ -n "$xvfb" ] && kill "$xvfb"
grep "frames after the first second" "$log" | cut -f2 || { echo "the window run logged no frame rate (status $status)" >&2; status=1; }
rm -rf "$data"
exit $status
