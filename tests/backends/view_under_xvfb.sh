#!/usr/bin/env bash
# coffee-ar view in a real window on a virtual display: a few frames, a screenshot, quit.
set -euo pipefail
game=$1
out=$2/view-screenshot.png
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1400x24" "$game" view --seed 7 --frames 20 --autogrow --screenshot "$out" 2> "$2/view.log" || {
  cat "$2/view.log"; exit 1; }
if grep -q '\[error\]' "$2/view.log"; then cat "$2/view.log"; exit 1; fi
# A PNG of the window's portrait size (540 x 1170).
size=$("$(dirname "$0")/png_size.sh" "$out")
[ "$size" = "540 1170" ] || { echo "screenshot size $size"; exit 1; }
echo "view ran and captured $out $size"
