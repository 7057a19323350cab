#!/usr/bin/env bash
# coffee-ar render: a PNG of the requested size; bad input fails with a message and no file.
set -uo pipefail
game=$1
dir=$2/render-command
rm -rf "$dir" && mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$game" render --time 0.5 --seed 7 --size 216x468 --out "$dir/p.png" 2> "$dir/log" || { cat "$dir/log"; fail "render failed"; }
size=$("$(dirname "$0")/png_size.sh" "$dir/p.png")
[ "$size" = "216 468" ] || fail "size $size"
ls "$dir" | grep -q tmp && fail "temporary file left behind"

"$game" render --size 12x12 --out "$dir/small.png" 2> "$dir/log" && fail "accepted a 12x12 picture"
grep -q "WIDTHxHEIGHT" "$dir/log" || fail "no size message"
"$game" render --size 64x64 --time 0 --out "$dir/missing/p.png" 2> "$dir/log" && fail "wrote into a missing folder"
grep -q "missing" "$dir/log" || fail "no path in the message"
"$game" render --time 2 --out "$dir/late.png" 2> /dev/null && fail "accepted plant time 2"
[ -e "$dir/small.png" ] || [ -e "$dir/late.png" ] && fail "a file was written for bad input"
echo "render command checks passed"
