#!/usr/bin/env bash
# SDL2 and librsvg (with cairo and GLib behind it) are loaded the first time the window, the
# sound or an SVG is used, not when coffee-ar starts: it is not linked with them, it does not
# offer its own forwarders of their functions to other libraries, a headless season never
# loads them, and the gallery's sprites do load librsvg.
set -uo pipefail
game=$1
dir=$2/libraries-on-first-use
rm -rf "$dir" && mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }
libraries='libSDL2|librsvg|libcairo|libglib|libgobject'

readelf -d "$game" > "$dir/dynamic" || fail "readelf could not read $game"
grep -E "NEEDED.*($libraries)" "$dir/dynamic" && fail "linked with a library it should load on first use"

# Were the forwarders exported, librsvg's own calls into cairo and GLib would bind to them.
nm -D --defined-only "$game" > "$dir/exported" || fail "nm could not read $game"
grep -E " (SDL_|rsvg_|cairo_|g_)" "$dir/exported" && fail "exports its forwarders to the libraries it loads"

# LD_DEBUG=files makes the dynamic loader say which libraries it loads and when.
LD_DEBUG=files "$game" grow --seed 7 --steps 200 > "$dir/grow.out" 2> "$dir/grow.loader" ||
  fail "grow failed: $(grep -v '^ *[0-9]*:' "$dir/grow.loader")"
grep -qE "file=lib(stdc|c)\+\+" "$dir/grow.loader" || fail "the loader said nothing: is LD_DEBUG honoured?"
grep -E "file=($libraries)" "$dir/grow.loader" && fail "a headless season loaded a library it never calls"

LD_DEBUG=files "$game" gallery --size 270x585 --out "$dir/gallery.png" 2> "$dir/gallery.loader" ||
  fail "gallery failed: $(grep -v '^ *[0-9]*:' "$dir/gallery.loader")"
grep -q "file=librsvg-2.so.2 .*dynamically loaded" "$dir/gallery.loader" || fail "the gallery drew its sprites without librsvg"
echo "SDL2 and librsvg are loaded on first use only"
