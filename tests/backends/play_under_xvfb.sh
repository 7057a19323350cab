#!/usr/bin/env bash
# coffee-ar play in a real window on a virtual display: the game scene for a few frames, a
# screenshot of the window, quit. The window takes the portrait shape as high as the display
# allows (a 1280 x 1024 display: 450 x 976), or the size --size asks for.
set -euo pipefail
game=$1
out=$2/play-screenshot.png
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" play --seed 7 --frames 90 --screenshot "$out" 2> "$2/play.log" || {
  cat "$2/play.log"; exit 1; }
if grep -q '\[error\]' "$2/play.log"; then cat "$2/play.log"; exit 1; fi
# The whole window on the 1024-high display, title bar included.
size=$("$(dirname "$0")/png_size.sh" "$out")
[ "$size" = "450 976" ] || { echo "screenshot size $size on a 1280 x 1024 display"; exit 1; }
# The terminal keeps to warnings and errors: none of the game's chatter.
if grep -q 'Touch happened\|ENABLED!!!' "$2/play.log"; then echo "the game's console on the terminal"; head "$2/play.log"; exit 1; fi
# The in-house scene opens as well.
inhouse=$2/play-inhouse.png
rm -f "$inhouse"
xvfb-run -a -s "-screen 0 1280x1400x24" "$game" play --scene GameInhouse --seed 7 --frames 30 --size 540x1170 --screenshot "$inhouse" \
  2> "$2/play-inhouse.log" || { cat "$2/play-inhouse.log"; exit 1; }
if grep -q '\[error\]' "$2/play-inhouse.log"; then cat "$2/play-inhouse.log"; exit 1; fi
size=$("$(dirname "$0")/png_size.sh" "$inhouse")
[ "$size" = "540 1170" ] || { echo "in-house screenshot size $size"; exit 1; }
echo "play ran and captured $out $size"
