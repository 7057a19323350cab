#!/bin/bash
# Copies of the assets with one fault each (the season file, a sprite, the rain sound): coffee-ar
# season must exit with status 2 and one message naming the file (and for the season file the
# JSON path) and what was expected, before any frame.
set -u
exe=$1 out=$2 assets=$3
copy=$out/bad-season-assets

# expect <what> <message>: runs the season on the broken copy and compares.
expect() {
    local message status
    message=$(COFFEE_ASSETS_DIR=$copy "$exe" season 2>&1)
    status=$?
    if [ $status -ne 2 ]; then echo "$1: exit status $status, expected 2: $message"; exit 1; fi
    if [ "$message" != "$2" ]; then echo "$1: message: $message"; echo "expected: $2"; exit 1; fi
}
fresh() { rm -rf "$copy" && mkdir -p "$copy" && cp -r "$assets"/. "$copy"/; }
trap 'rm -rf "$copy"' EXIT

fresh
sed -i 's/"gameDurationTotal": 240/"gameDurationTotal": "long"/' "$copy/season.json"
expect "mistyped field" \
    "coffee-ar season: $copy/season.json: /Timeline/gameDurationTotal: expected a number, found the string \"long\""

fresh
rm "$copy/ui/season/coffee-cup.svg"
expect "missing sprite" \
    "coffee-ar season: $copy/ui/season/coffee-cup.svg: missing; expected the season's sprite \"coffee-cup\""
fresh
rm "$copy/audio/rain_loop.wav"
expect "missing sound" "coffee-ar season: $copy/audio/rain_loop.wav: cannot be read (No such file or directory)"

fresh
head -c 100 /dev/zero > "$copy/audio/rain_loop.wav"
expect "sound that is no WAV file" "coffee-ar season: $copy/audio/rain_loop.wav: expected a RIFF WAVE file"
echo ok
