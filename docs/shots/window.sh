#!/usr/bin/env bash
# The real desktop window at a tall, a square and two wide shapes, from the nearly-full-row saved
# game, under a virtual X server (Debian packages xvfb): the window's --shot saves its last frame.
#   bash docs/shots/window.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
shots=docs/shots
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 2000x2000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
for size in 1080x1920 1000x1000 1600x900 800x600; do
  "$build/m/app/headless/tessarine-headless" --data-dir "$work/$size" --prefs $shots/nearly-full-row.json >/dev/null 2>&1
  DISPLAY=":$(tr -d '[:space:]' <"$work/display")" SDL_AUDIODRIVER=dummy \
    "$build/m/app/desktop/tessarine-desktop" --data-dir "$work/$size" --seed 7 --size "$size" --frames 500 \
    --shot "$shots/window-$size.png"
done
