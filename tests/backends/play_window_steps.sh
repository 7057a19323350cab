# Steps of the game played in its window with real X events (xdotool), for the scripts that
# drive `coffee-ar play` on a virtual display. Sourced, not run; the caller sets `log` (the
# game's console) before start_play and has the display up.
#
# Positions are the game's canvas coordinates: 1080 x 2340 reference pixels from the lower left
# corner, scaled to the window by the geometric mean of the two ratios (platform/ui/Ui.h).

fail() {
  echo "FAIL: $*"
  echo "---- the game's console:"
  grep -v '^ALSA\|^Touch happened' "$log" | tail -40 || true
  echo "---- the terminal:"
  tail -20 "$log.terminal" 2> /dev/null || true
  exit 1
}

# Starts coffee-ar play with the given arguments, its whole console into $log (--log, a line at
# a time) and the terminal's output into $log.terminal; sets pid, and after the window is up
# wid, width, height and scale.
start_play() {
  "$game" play --log "$log" "$@" > "$log.terminal" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2> /dev/null || true' EXIT
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Coffee season" | head -1) ||
    fail "the game window did not open"
  read -r width height < <(xdotool getwindowgeometry "$wid" |
    awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }')
  scale=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%.6f", sqrt(w / 1080 * h / 2340) }')
}

# Waits for the game to quit by itself; fails on a non-zero status.
wait_for_exit() {
  local status=0
  wait "$pid" || status=$?
  trap - EXIT
  [ "$status" -eq 0 ] || fail "coffee-ar play exited with status $status"
}

# A canvas point as window pixels: "x y".
px() { awk -v s="$scale" -v h="$height" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", x * s, h - y * s }'; }

# A canvas rectangle (x0 y0 x1 y1, from the lower left) as picture pixels from the top left.
rect() {
  awk -v s="$scale" -v h="$height" -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" \
    'BEGIN { printf "%d %d %d %d\n", x0 * s, h - y1 * s, x1 * s, h - y0 * s }'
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

still_running() { kill -0 "$pid" 2> /dev/null || fail "the game ended before the script was done: $1"; }

click_at() {
  local x y
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

# Holds key $1 down for $2 seconds.
hold_key() {
  xdotool keydown --window "$wid" "$1"
  sleep "$2"
  xdotool keyup --window "$wid" "$1"
}

# 1. The language panel opens with its show animation; then the first language (English).
#    Choosing it switches plane detection on, which the game logs.
choose_first_language() {
  sleep 1.5
  click_at 540 1570
  wait_for_line 'ENABLED!!!' 10 || fail "clicking the first language did not start plane detection"
}

# 2. The phone forward 0.3 m and turned up about 17 degrees, so the table's top lies on the
#    point a third of the way up the picture, where the plant is previewed. The table must stay
#    in view for half a second to be tracked, then its outline grows as more of it is seen.
#    3. A tap there fixes the plant on the table.
place_on_table() {
  hold_key w 0.5
  hold_key Up 0.29
  sleep 2
  click_at 540 780
  sleep 1
}

# The finger held on the grow button (also the rain and sun buttons' place) from now on.
press_grow_button() {
  local x y
  read -r x y < <(px 540 300)
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
}
release_button() { xdotool mouseup 1; }
