#!/usr/bin/env bash
# coffee-ar lab headless: a scripted press grows a season and a picture is written; bad input fails.
set -uo pipefail
game=$1
dir=$2/lab-command
rm -rf "$dir" && mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$game" lab --headless --size 640x400 --frames 6 --press "Grow x30@2" --screenshot "$dir/lab.png" 2> "$dir/log" \
  || { cat "$dir/log"; fail "lab failed"; }
size=$("$(dirname "$0")/png_size.sh" "$dir/lab.png")
[ "$size" = "640 400" ] || fail "size $size"

"$game" lab --headless --frames 5 --press "No such button@2" 2> "$dir/log"; [ $? -eq 2 ] || fail "an unknown button did not exit 2"
grep -q "no button" "$dir/log" || fail "no message for the unknown button"
"$game" lab --headless --frames 5 --press "Grow x30" 2> "$dir/log"; [ $? -eq 2 ] || fail "a press without a frame did not exit 2"
"$game" lab --headless 2> "$dir/log"; [ $? -eq 2 ] || fail "--headless without --frames did not exit 2"
"$game" lab --headless --frames 2 --config /nonexistent 2> "$dir/log"; [ $? -eq 2 ] || fail "a missing configuration did not exit 2"
grep -q "/nonexistent" "$dir/log" || fail "the message does not name the file"
echo "lab command checks passed"
