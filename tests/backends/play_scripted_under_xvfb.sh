#!/usr/bin/env bash
# coffee-ar play in a real window on a virtual display, played with real X events as a person
# would: the first language clicked, the phone moved forward with the W key, a tap on the table
# to place the plant, the grow button held. The game's own capture of its last frame must then
# show the plant standing where the tap was, the timeline with its fill past the start, and the
# labels' text.
#
# The game runs in real time, so the script waits between its actions; where the game says
# what it did (plane detection switched on by the language), the script waits for that line.
# Every check that fails says which step did not happen. The steps: play_window_steps.sh.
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
. "$(dirname "$0")/play_window_steps.sh"
# shellcheck disable=SC2046 # the rectangle is four arguments
measure() { "$probe" "$out" $(rect "$@"); }
field() { sed -n "s/.*\b$1=\([0-9]*\).*/\1/p"; }

start_play --seed 7 --frames "$frames" --screenshot "$out"
choose_first_language
place_on_table
press_grow_button
sleep "$grow_seconds"
release_button
still_running "raise COFFEE_PLAY_FRAMES"
wait_for_exit

! grep -q '\[error\]' "$log" || fail "the game logged an error"
[ -f "$out" ] || fail "no screenshot was written"
[ "$("$(dirname "$0")/png_size.sh" "$out")" = "$width $height" ] || fail "the screenshot is not the window's size"

# The timeline (shown once the plant is placed): its cream track, and the green fill reaching
# past the start (none at all before growing; 25 s of growing fill a fifth of it).
bar=$(measure 40 2105 1040 2135)
echo "timeline: $bar"
[ "$(field bright <<< "$bar")" -gt 3000 ] || fail "no timeline at the top: the plant was not placed"
fill=$(field greencols <<< "$bar")
[ "$fill" -gt 20 ] ||
  fail "the timeline's fill is $fill columns wide: grow was not held (or the press on it was the tap that placed the plant)"
# The labels: "Month" beside the bar's start (the wall behind it has no dark pixel).
month=$(measure 90 2200 230 2264)
echo "month label: $month"
[ "$(field dark <<< "$month")" -gt 60 ] || fail "no text in the month label"
# The plant: leaves above the spot where it was placed, where the bare table and wall were.
plant=$(measure 300 760 780 1340)
echo "plant: $plant"
[ "$(field green <<< "$plant")" -gt 200 ] || fail "no plant with leaves where it was placed"
echo "played through the window and captured $out"
