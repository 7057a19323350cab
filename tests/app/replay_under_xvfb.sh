#!/usr/bin/env bash
# A session played in the game's window on a virtual display, with clicks, a drag and keys sent
# to the window while it runs (whatever frames they land in), recorded with --record; played
# back with --replay it ends in the recorded state, headless and in the window. Exit 77 (a
# skip) without xdotool.
#
#   replay_under_xvfb.sh COFFEE_AR WORK_DIR
set -uo pipefail
game=$1
dir=$2/replay-window
rm -rf "$dir" && mkdir -p "$dir"
command -v xdotool > /dev/null || { echo "xdotool is not installed: skipped"; exit 77; }
display="-screen 0 1280x1400x24"

# The player: picks the second language, turns the phone with the arrow key and a drag of the
# right button, taps the table, holds where the grow button comes. The window is 540 x 1170,
# its points from the top-left. The player keeps a key or a button down for a moment (xdotool's
# sleep: a hand's pace); the test waits for nothing, and the run ends by itself after 600
# frames. Whatever frames the input lands in, the replay must end where the recording did.
cat > "$dir/player.sh" << 'PLAYER'
#!/usr/bin/env bash
"$1" play --seed 7 --frames 600 --record "$2/session.rec" > "$2/record.json" 2> "$2/record.log" &
game=$!
win=$(xdotool search --sync --name "Coffee season" | head -1)
{
  xdotool mousemove --window "$win" 270 480 click 1
  xdotool keydown --window "$win" Down sleep 0.2 keyup --window "$win" Down
  xdotool mousemove --window "$win" 300 300 sleep 0.1 mousedown 3 sleep 0.1 mousemove --window "$win" 300 320 \
    sleep 0.1 mouseup 3
  xdotool sleep 1 mousemove --window "$win" 270 670 mousedown 1 sleep 0.1 mousemove --window "$win" 275 660 mouseup 1
  xdotool sleep 1 mousemove --window "$win" 270 1020 mousedown 1 sleep 1 mousemove --window "$win" 272 1020 \
    mouseup 1
} 2> /dev/null || true  # the window may have closed already
wait "$game"
PLAYER
chmod +x "$dir/player.sh"
xvfb-run -a -s "$display" "$dir/player.sh" "$game" "$dir" || {
  echo "the recorded session failed"; cat "$dir/record.log"; exit 1; }
rec=$dir/session.rec
digest=$(sed -n 's/^end frames=600 digest=\([0-9a-f]*\)\( header=[0-9a-f]*\)\{0,1\}$/\1/p' "$rec")
[ -n "$digest" ] || { echo "no end line of 600 frames"; tail -3 "$rec"; exit 1; }
grep -q "\"digest\":\"$digest\"" "$dir/record.json" || { echo "play printed another end state"; cat "$dir/record.json"; exit 1; }
presses=$(grep -c '^press 0 ' "$rec")
[ "$presses" -ge 2 ] || { echo "the session has $presses presses"; exit 1; }
grep -q '^phone ' "$rec" || { echo "the phone never moved"; exit 1; }

"$game" play --replay "$rec" --headless > "$dir/headless.json" 2> "$dir/headless.log" || {
  echo "the headless replay did not end in the recorded state"; cat "$dir/headless.json"; tail -5 "$dir/headless.log"; exit 1; }
xvfb-run -a -s "$display" "$game" play --replay "$rec" > "$dir/window.json" 2> "$dir/window.log" || {
  echo "the replay in the window did not end in the recorded state"; cat "$dir/window.json"; tail -5 "$dir/window.log"; exit 1; }
for json in "$dir/headless.json" "$dir/window.json"; do
  grep -q "\"digest\":\"$digest\",.*\"same\":true" "$json" || { echo "$json: not the recorded state"; cat "$json"; exit 1; }
done
echo "a window session of 600 frames and $presses presses replayed to $digest headless and in the window"
