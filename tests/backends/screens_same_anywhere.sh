#!/usr/bin/env bash
# The season's screens are the same pictures whatever folder they are written to. The folder's
# name changes the heap's layout, which must not change the order things are drawn in: where
# two batches meet at the same depth, the order decides the pixel. Names of 1 to 16 letters
# cover every offset of the allocator's 16-byte granularity.
set -uo pipefail
game=$1
dir=$2/screens-same-anywhere
rm -rf "$dir" && mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }
name=""
for length in $(seq 1 16); do
  name="${name}x"
  mkdir -p "$dir/$name"
  "$game" season --screens "$dir/$name" > /dev/null 2> "$dir/$length.log" ||
    { cat "$dir/$length.log"; fail "season --screens into a folder of $length letters failed"; }
  [ "$(ls "$dir/$name" | wc -l)" -eq 4 ] || fail "expected four screens, found: $(ls "$dir/$name")"
  for png in "$dir"/x/*.png; do
    cmp -s "$png" "$dir/$name/$(basename "$png")" ||
      fail "$(basename "$png") written into a folder of $length letters differs from the one of 1"
  done
done
echo "the four screens are the same in folders of 1 to 16 letters"
