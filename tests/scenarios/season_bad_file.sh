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

# A sound of 300 MB is refused by its size (sparse: no disk used), a FIFO unopened.
fresh
rm "$copy/audio/rain_loop.wav" && truncate -s 300M "$copy/audio/rain_loop.wav"
expect "sound of 300 MB" "coffee-ar season: $copy/audio/rain_loop.wav: is larger than 16 MiB; expected a sound of the game, a WAV file of a few seconds"
fresh
rm "$copy/audio/rain_loop.wav" && mkfifo "$copy/audio/rain_loop.wav"
expect "sound that is a FIFO" "coffee-ar season: $copy/audio/rain_loop.wav: is a FIFO, not a file; expected a sound of the game (a WAV file)"

# A rain game whose button cannot lift the gauge would never start.
fresh
sed -i '/"RainGame"/,/}/s/"increasePerFrame": [0-9.e-]*/"increasePerFrame": 0/' "$copy/season.json"
expect "rain game that cannot start" "coffee-ar season: $copy/season.json: /RainGame/increasePerFrame: expected a gauge rise per held frame from 0.001 to 1 (the game starts once a held button lifts the gauge past 0.467), found the number 0"
echo ok
