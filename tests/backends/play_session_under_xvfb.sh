#!/usr/bin/env bash
# A longer session of coffee-ar play in its window on a virtual display, driven with real X
# events like play_scripted_under_xvfb.sh, for measuring the window's frame rate (the README's
# figures) and for the picture of the game in play (docs/game-window.png). Not a test: it runs
# for two minutes or more and only reports.
#
# It measures with the frame-rate overlay (F): shown for a few seconds in each phase, hidden
# again, which leaves its figures on the console. Phases: the language panel; the plant
# growing (grow held); the rain game, rain falling, its gauge kept near the sweet spot.
#
# Usage: play_session_under_xvfb.sh COFFEE_AR OUTPUT_DIR
# Environment: GROW_SECONDS (70: past the rain game's start at 0.54 of the season), RAIN (1:
# play the rain game for RAIN_SECONDS, 12), SIZE (the virtual screen, 1280x1400). With FRAMES
# and PICTURE it measures nothing: grow is held (RAIN=1: then the rain game played) until the
# game quits at that frame and keeps it as a PNG (at about 50 frames a second, FRAMES=2900 is a
# third of the season; RAIN=1 FRAMES=4600 falls in the rain game).
set -euo pipefail
if [ -z "${COFFEE_PLAY_DISPLAY_UP:-}" ]; then
  export COFFEE_PLAY_DISPLAY_UP=1
  exec xvfb-run -a -s "-screen 0 ${SIZE:-1280x1400}x24" "$0" "$@"
fi
game=$1
log=$2/play-session.log
grow_seconds=${GROW_SECONDS:-70}
rain=${RAIN:-1}
rain_seconds=${RAIN_SECONDS:-12}
. "$(dirname "$0")/play_window_steps.sh"

# The overlay shown for $2 seconds, then hidden: one "frame rate:" line for phase $1.
measure_phase() {
  xdotool key --window "$wid" f
  sleep "$2"
  xdotool key --window "$wid" f
  sleep 0.3
  echo "$1: $(grep 'frame rate:' "$log" | tail -1)"
}

# The rain game: grow let go (growth has stopped at 0.54 by now), the rain button held until the
# game starts, then held and let go in turns for rain_seconds (in the background: holder).
play_rain() {
  release_button
  sleep 1.5  # the rain button takes presses a second after it appeared
  press_grow_button
  wait_for_line 'Gameplay started' 30 || fail "holding the rain button did not start the rain game"
  release_button
  # The gauge rises and falls 0.005 a frame: as long held as let go keeps it near the middle.
  (for ((i = 0; i < rain_seconds * 2; ++i)); do
    xdotool mousedown 1
    sleep 0.25
    xdotool mouseup 1
    sleep 0.25
  done) &
  holder=$!
}

if [ -n "${FRAMES:-}" ]; then
  start_play --seed 7 --frames "$FRAMES" --screenshot "$PICTURE"
  choose_first_language
  place_on_table
  press_grow_button
  if [ "${RAIN:-0}" = 1 ]; then
    sleep "$grow_seconds"
    play_rain
  fi
  wait_for_exit
  grep -q 'Gameplay started' "$log" && echo "rain game: $(grep -m1 'Gameplay started' "$log")"
  echo "picture: $PICTURE"
  exit 0
fi

start_play --seed 7
echo "window ${width}x${height}"
measure_phase "language panel" 8
choose_first_language
place_on_table
press_grow_button
start=$SECONDS
sleep $((grow_seconds - 14))
measure_phase "growing, from $((SECONDS - start)) s of grow held" 8
sleep $((grow_seconds - (SECONDS - start) > 0 ? grow_seconds - (SECONDS - start) : 0))
if [ "$rain" = 1 ]; then
  play_rain
  sleep 2
  measure_phase "rain game, rain falling" 8
  wait "$holder"
  echo "rain game: $(grep -m1 'Gameplay started' "$log")"
fi
still_running "the session"
xdotool key --window "$wid" Escape
wait_for_exit
