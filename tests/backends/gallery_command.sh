#!/usr/bin/env bash
# coffee-ar gallery: a PNG of the requested size; a missing sprite fails with exit status 2, a
# message naming the file, and no picture.
set -uo pipefail
game=$1
dir=$2/gallery-command
rm -rf "$dir" && mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$game" gallery --size 270x585 --out "$dir/g.png" 2> "$dir/log" || { cat "$dir/log"; fail "gallery failed"; }
size=$("$(dirname "$0")/png_size.sh" "$dir/g.png")
[ "$size" = "270 585" ] || fail "size $size"
grep -q "1 draw call" "$dir/log" || fail "the UI was not one draw call: $(cat "$dir/log")"

# A copy of the assets without one sprite, and one with a sprite that is no SVG.
assets=$(dirname "$0")/../../assets
for case in missing broken; do
  mkdir -p "$dir/$case"
  cp -r "$assets/ui" "$dir/$case/ui"
  if [ $case = missing ]; then rm "$dir/$case/ui/star.svg"; else echo "not a picture" > "$dir/$case/ui/star.svg"; fi
  COFFEE_ASSETS_DIR="$dir/$case" "$game" gallery --out "$dir/$case.png" 2> "$dir/log"
  status=$?
  [ $status -eq 2 ] || fail "$case sprite: exit status $status, expected 2"
  grep -q "star.svg" "$dir/log" || fail "$case sprite: the message does not name the file: $(cat "$dir/log")"
  [ "$(wc -l < "$dir/log")" -eq 1 ] || fail "$case sprite: more than one message: $(cat "$dir/log")"
  [ -e "$dir/$case.png" ] && fail "$case sprite: a picture was written"
done
"$game" gallery --size 8x8 --out "$dir/tiny.png" 2> /dev/null; [ $? -eq 2 ] || fail "accepted an 8x8 picture"
echo "gallery command checks passed"
