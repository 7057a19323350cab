#!/usr/bin/env bash
# The window's frame rate in every phase of a whole game, on a virtual display with the
# software rasteriser, measured with the frame-rate overlay (F). Not a test: it takes about three
# minutes and only reports.
#
# The language panel is measured in a live `coffee-ar play` (the autopilot leaves it after a
# fifth of a second). The other phases come from a whole game the autopilot played headless
# (`coffee-ar autoplay --record`, at the window's default size), replayed in the window (`play
# --replay`): the same frames on every run and every build. The script finds a phase by the game's
# console ("Gameplay started!" at the start of the rain and of the sun game) and the recorded
# frames since, counted at 60 a second; each window below sits well inside its phase even when
# frames run slower than that.
#
# In a phase the overlay is shown and hidden again about every half second, which leaves one "frame
# rate:" line on the console each time (frames shown, their mean busy time, the slowest of the
# last 30 frames, which covers the half second): a phase's mean frame rate is its frames over
# their seconds (each line's frames over its frame rate; a line of a press the window missed,
# shown longer than 0.8 s after a missed press, is left out), its slowest frame the slowest of those lines.
#
# Usage: frame_rate_under_xvfb.sh COFFEE_AR OUTPUT_DIR [RUN_NAME]
# Prints one line per phase: "PHASE: N.N fps, busy N.N ms, slowest N.N ms (N frames in N.N s)".
# Environment: SIZE (the virtual screen, 1280x1400), SECONDS_PER_PHASE (6).
set -euo pipefail
if [ -z "${COFFEE_PLAY_DISPLAY_UP:-}" ]; then
  export COFFEE_PLAY_DISPLAY_UP=1
  exec xvfb-run -a -s "-screen 0 ${SIZE:-1280x1400}x24" "$0" "$@"
fi
game=$1
out=$2
name=${3:-run}
per_phase=${SECONDS_PER_PHASE:-6}
mkdir -p "$out"
. "$(dirname "$0")/../../tests/backends/play_window_steps.sh"

# Hides the overlay: a press of F, then the "frame rate:" line it leaves. A press the window
# missed (a slow frame) leaves the overlay the other way round; no line within half a second
# means the press showed it, and one more hides it.
hide_overlay() {
  local lines
  lines=$(grep -c 'frame rate:' "$log" || true)
  for ((try = 0; try < 3; ++try)); do
    xdotool key --window "$wid" f
    for ((w = 0; w < 10; ++w)); do
      sleep 0.05
      [ "$(grep -c 'frame rate:' "$log" || true)" -gt "$lines" ] && return 0
    done
  done
}

# The overlay shown and hidden every half second for $2 seconds; then the phase's figures from
# the "frame rate:" lines it left, tagged with phase $1.
measure_phase() {
  local before
  before=$(grep -c 'frame rate:' "$log" || true)
  for ((i = 0; i < $2 * 2; ++i)); do
    xdotool key --window "$wid" f # shown
    sleep 0.45
    hide_overlay
  done
  sleep 0.3
  grep 'frame rate:' "$log" | tail -n +"$((before + 1))" | awk -v phase="$1" '
    # frame rate: 58.8 fps  17.0 ms, min 16.2  max 19.9 ms, busy 5.1 ms; shown 0.5 s: 30 frames, ...
    {
      for (i = 1; i <= NF; ++i) {
        if ($i == "max") max = $(i + 1)
        if ($i == "frames,") { frames = $(i - 1); fps = $(i + 1) }
        if ($i == "busy" && $(i - 1) ~ /fps,/) busy = $(i + 1)
      }
      if (frames > 0 && fps > 0 && frames / fps < 0.8) { n += frames; s += frames / fps; b += busy * frames; if (max + 0 > slowest) slowest = max + 0 }
    }
    END {
      if (n == 0) { print phase ": no figures"; exit 1 }
      printf "%s: %.1f fps, busy %.1f ms, slowest %.1f ms (%d frames in %.1f s)\n", phase, n / s, b / n, slowest, n, s
    }'
}

# Sleeps until $1 recorded frames after the moment $2 (epoch seconds, fractions) at 60 a second.
sleep_until_frame() {
  awk -v f="$1" -v t0="$2" -v now="$(date +%s.%N)" 'BEGIN { d = t0 + f / 60 - now; printf "%.3f\n", (d > 0 ? d : 0) }' |
    xargs sleep
}

# Waits for the $2-th console line matching $1 (at most $3 seconds); prints the time it was seen.
wait_for_nth_line() {
  for ((i = 0; i < $3 * 20; ++i)); do
    [ "$(grep -c -- "$1" "$log" || true)" -ge "$2" ] && { date +%s.%N; return 0; }
    kill -0 "$pid" 2> /dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The language panel, live.
log=$out/$name-language.log
start_play --seed 7
echo "window ${width}x${height}"
sleep 2 # the panel's show animation
measure_phase "language panel" "$per_phase"
xdotool key --window "$wid" Escape
wait_for_exit

# The recorded game: frames of its steps (the same on every build that plays the same game).
# 311-4200 grow held; the rain game starts at 4367 and lasts 15 s; grow held again to the
# flowers; the sun game starts at 6819; the reward screen from 7772; its share button at 8504;
# then the walk round the grown plant, cherries on it.
recording=$out/$name.rec
rm -f "$recording"
"$game" autoplay --seed 7 --size 540x1170 --record "$recording" --report "$out/$name-report.png" > /dev/null 2>&1 ||
  fail "autoplay --record failed"
log=$out/$name-replay.log
start_play --replay "$recording"
t_enabled=$(wait_for_nth_line 'ENABLED!!!' 1 30) || fail "the replay did not choose a language"
sleep_until_frame 3300 "$t_enabled"
measure_phase "growing" "$per_phase"
t_rain=$(wait_for_nth_line 'Gameplay started' 1 120) || fail "the replay did not start the rain game"
sleep_until_frame 240 "$t_rain"
measure_phase "rain game" "$per_phase"
t_sun=$(wait_for_nth_line 'Gameplay started' 2 120) || fail "the replay did not start the sun game"
sleep_until_frame 240 "$t_sun"
measure_phase "sun game" "$per_phase"
sleep_until_frame 1250 "$t_sun"
measure_phase "reward screen" "$per_phase"
sleep_until_frame 2150 "$t_sun"
measure_phase "exploring" "$per_phase"
still_running "the replay"
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
trap - EXIT
