#!/usr/bin/env bash
# The desktop window's figures under a virtual X server: a minute of scripted play at
# 1080 x 1920 with vsync off (the shell's --stats: frame CPU time, first frame, resident memory),
# then STARTS (5) fresh windows of three frames each (first frame counted from exec: the time is
# noted just before the program is exec'd and the shell prints the wall-clock time of its first
# frame, the loading screen's), then a fresh window left idle on the game screen for a minute (CPU
# share of one core, from utime + stime in /proc/PID/stat; IDLE_SECONDS 0 leaves it out). The
# play window also gives the time from exec to the game screen's first frame. docs/playing.md
# records the results.
#
# Every window starts as a returning player's: its data folder is seeded by the headless driver
# with a statistics record that has played before, so the minute of play is an ordinary game.
# FIRST_PLAY=1 leaves the folders empty instead: a new player's first launch, the tutorial, where
# most of the script's drags are refused.
#   tests/app/desktop/measure.sh BUILD_DIR [PLAY_SECONDS] [IDLE_SECONDS]
# DESKTOP_ARGS is passed to both windows (DESKTOP_ARGS="--renderer gl").
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR [PLAY_SECONDS] [IDLE_SECONDS]}
play_seconds=${2:-60}
idle_seconds=${3:-60}
desktop=$build/m/app/desktop/tessarine-desktop
headless=$build/m/app/headless/tessarine-headless
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is not installed" >&2; exit 77; }
done
[ -x "$desktop" ] || { echo "measure: no $desktop" >&2; exit 2; }
[ "${FIRST_PLAY:-0}" = 1 ] || [ -x "$headless" ] || { echo "measure: no $headless" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1100x1960x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

echo '{"DataStatistics": "{\"playtimes\":1}"}' >"$work/returning.json"
# A data folder for a window: a returning player's unless FIRST_PLAY=1.
data_folder() {
  mkdir -p "$1"
  [ "${FIRST_PLAY:-0}" = 1 ] && return 0
  "$headless" --data-dir "$1" --seed 7 --prefs "$work/returning.json" >/dev/null 2>&1 ||
    { echo "measure: the headless driver could not seed $1" >&2; exit 1; }
}

# Starts a window; sets `pid` and `window` once the game screen has opened its game.
start_window() {
  local name=$1; shift
  data_folder "$work/$name"
  date +%s%N >"$work/$name.t0"
  ${WRAP:-} "$desktop" --verbose --data-dir "$work/$name" --seed 7 --size 1080x1920 ${DESKTOP_ARGS:-} "$@" >"$work/$name.out" 2>"$work/$name.log" &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 300); do grep -q "Begin at = " "$work/$name.log" && break; sleep 0.1; done
  window=$(xdotool search --name '^Tessarine$' | tail -1)
  sleep 1  # the pieces slide in
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A drag from a tray slot to a cell; the finger stays 210 px under the piece, as in the game.
drag() {
  local slot=$1 row=$2 col=$3
  local fx=$((200 + 340 * slot)) fy=1390 tx=$((260 + 80 * col)) ty=$((510 + 80 * row + 210))
  local args=(mousemove --window "$window" "$fx" "$fy" mousedown 1 sleep 0.08)
  for i in 1 2 3 4 5 6; do
    args+=(mousemove --window "$window" $((fx + (tx - fx) * i / 6)) $((fy + (ty - fy) * i / 6)) sleep 0.04)
  done
  args+=(mouseup 1 sleep 0.35)
  xdotool "${args[@]}"
}

start_window play --no-vsync --stats
end=$((SECONDS + play_seconds))
n=0
while [ $SECONDS -lt $end ]; do
  drag $((n % 3)) $(((n * 5 + n / 3) % 8)) $(((n * 3 + 1) % 8))
  n=$((n + 1))
done
kill -TERM "$pid"
wait "$pid" || true
echo "play: $n drags in ${play_seconds} s"
cat "$work/play.out"
game=$(grep -o 'game screen after [0-9.]* ms (at unix ms [0-9.]*' "$work/play.out" | awk '{print $NF}' || true)
[ -n "$game" ] && awk -v t0="$(cat "$work/play.t0")" -v t="$game" \
  'BEGIN { printf "game screen: exec to its first frame %.1f ms (the play window)\n", t - t0 / 1e6 }'

# Starts of three frames each: exec to first frame, median of the runs.
starts=()
for i in $(seq "${STARTS:-5}"); do
  data_folder "$work/start$i"
  (
    date +%s%N >"$work/start$i.t0"
    exec ${WRAP:-} "$desktop" --data-dir "$work/start$i" --seed 7 --size 1080x1920 ${DESKTOP_ARGS:-} --frames 3 --stats
  ) >"$work/start$i.out" 2>"$work/start$i.log"
  shown=$(grep -o 'first frame after [0-9.]* ms (at unix ms [0-9.]*' "$work/start$i.out" | awk '{print $NF}' || true)
  starts+=("$(awk -v t0="$(cat "$work/start$i.t0")" -v t="$shown" 'BEGIN { printf "%.1f", t - t0 / 1e6 }')")
done
if [ ${#starts[@]} -gt 0 ]; then
  printf '%s\n' "${starts[@]}" | sort -n | awk '{ v[NR] = $1 } END {
    printf "start: exec to first frame %s ms (median of %d:", v[int((NR + 1) / 2)], NR
    for (i = 1; i <= NR; ++i) printf " %s", v[i]
    print ")" }'
fi

[ "$idle_seconds" -gt 0 ] || exit 0
start_window idle
before=$(cpu_ticks "$pid")
sleep "$idle_seconds"
after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" \
  'BEGIN { printf "idle: %.2f%% of one core over %d s (%d ticks)\n", 100 * t / hz / s, s, t }'
grep -o "rss [0-9]* kB" "$work/play.out" >/dev/null || true
kill -TERM "$pid"
wait "$pid" || true
