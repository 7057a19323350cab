#!/usr/bin/env bash
# coffee-ar play in a real window on a virtual display, played with real X events as a person
# would: the first language clicked, the phone moved forward with the W key, a tap on the table
# to place the plant, the grow button held. The game's own capture of its last frame must then
# show the plant standing where the tap was, the timeline with its fill past the start, and the
# labels' text.
#
# The game runs in real time, so the script waits between its actions; where the game says
# what it did (plane detection switched on by the language), the script waits for that line.
# Every check that fails says which step did not happen.
#
# Usage: play_scripted_under_xvfb.sh COFFEE_AR PNG_REGION_PROBE OUTPUT_DIR
set -euo pipefail
if [ -z "${COFFEE_PLAY_DISPLAY_UP:-}" ]; then
  export COFFEE_PLAY_DISPLAY_UP=1
  exec xvfb-run -a -s "-screen 0 1280x1400x24" "$0" "$@"
fi
game=$1
probe=$2
out=$3/play-scripted.png
log=$3/play-scripted.log
grow_seconds=${COFFEE_PLAY_GROW_SECONDS:-25}  # a fifth of the season: the first leaves are out
frames=${COFFEE_PLAY_FRAMES:-2200}  # at most 60 a second: at least 36 s, longer than the script
rm -f "$out" "$log"

fail() {
  echo "FAIL: $*"
  echo "---- the game's console:"
  grep -v '^ALSA\|^Touch happened' "$log" | tail -40 || true
  exit 1
}

# Waits until the game's console has a line matching $1, for at most $2 seconds.
wait_for_line() {
  local tries=$(($2 * 10))
  for ((i = 0; i < tries; ++i)); do
    grep -q -- "$1" "$log" 2> /dev/null && return 0
    kill -0 "$pid" 2> /dev/null || return 1
    sleep 0.1
  done
  return 1
}

"$game" play --seed 7 --frames "$frames" --screenshot "$out" > "$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2> /dev/null || true' EXIT

wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Coffee season" | head -1) ||
  fail "the game window did not open"
read -r width height < <(xdotool getwindowgeometry "$wid" | awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }')
# The game's canvas is 1080 x 2340 reference pixels from its lower left corner, scaled to the
# window by the geometric mean of the two ratios.
scale=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%.6f", sqrt(w / 1080 * h / 2340) }')
px() { awk -v s="$scale" -v h="$height" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", x * s, h - y * s }'; }
# A canvas rectangle (x0 y0 x1 y1, from the lower left) as picture pixels for the probe.
rect() {
  awk -v s="$scale" -v h="$height" -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" \
    'BEGIN { printf "%d %d %d %d", x0 * s, h - y1 * s, x1 * s, h - y0 * s }'
}
measure() { "$probe" "$out" $(rect "$@"); }
field() { sed -n "s/.*\b$1=\([0-9]*\).*/\1/p"; }

# 1. The language panel opens with its show animation; then the first language (English).
sleep 1.5
read -r x y < <(px 540 1570)
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait_for_line 'ENABLED!!!' 10 || fail "clicking the language at ($x, $y) did not start plane detection"

# 2. The phone forward 0.3 m and turned up about 17 degrees, so the table's top lies on the
#    point a third of the way up the picture, where the plant is previewed. The table must stay
#    in view for half a second to be tracked, then its outline grows as more of it is seen.
xdotool keydown --window "$wid" w
sleep 0.5
xdotool keyup --window "$wid" w
xdotool keydown --window "$wid" Up
sleep 0.29
xdotool keyup --window "$wid" Up
sleep 2

# 3. A tap where the plant is previewed fixes it there, on the table.
read -r x y < <(px 540 780)
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 1

# 4. The grow button held.
read -r x y < <(px 540 300)
xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
sleep "$grow_seconds"
xdotool mouseup 1
kill -0 "$pid" 2> /dev/null || fail "the game ended before the script was done (raise COFFEE_PLAY_FRAMES)"

wait "$pid" || fail "coffee-ar play exited with status $?"
trap - EXIT
! grep -q '\[error\]' "$log" || fail "the game logged an error"
[ -f "$out" ] || fail "no screenshot was written"
[ "$("$(dirname "$0")/png_size.sh" "$out")" = "$width $height" ] || fail "the screenshot is not the window's size"

# The timeline (shown once the plant is placed): its cream track, and the green fill reaching
# past the start (none at all before growing; 25 s of growing fill a fifth of it).
bar=$(measure 40 2105 1040 2135)
echo "timeline: $bar"
[ "$(field bright <<< "$bar")" -gt 3000 ] || fail "no timeline at the top: the plant was not placed"
fill=$(field greencols <<< "$bar")
[ "$fill" -gt 20 ] || fail "the timeline's fill is $fill columns wide: grow was not held"
# The labels: "Month" beside the bar's start (the wall behind it has no dark pixel).
month=$(measure 90 2200 230 2264)
echo "month label: $month"
[ "$(field dark <<< "$month")" -gt 60 ] || fail "no text in the month label"
# The plant: leaves above the spot where it was placed, where the bare table and wall were.
plant=$(measure 300 760 780 1340)
echo "plant: $plant"
[ "$(field green <<< "$plant")" -gt 200 ] || fail "no plant with leaves where it was placed"
echo "played through the window and captured $out"
