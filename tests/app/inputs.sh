#!/usr/bin/env bash
# Every input coffee-ar reads, tried with bad values: each row of the table in docs/INPUTS.md
# is one `row` below. A row runs the command and checks its exit status, a piece of its
# message on standard error and, for the rows that name an output, that nothing was written
# there (and no temporary file was left beside it).
#
#   inputs.sh COFFEE_AR WORK_DIR
set -uo pipefail
game=$1
dir=$2/inputs
rm -rf "$dir" && mkdir -p "$dir"
failures=0
rows=0
run=("$game")

# The commands this build has: the plant lab is left out of the build without Dear ImGui
# (COFFEE_PREBUILT_CXX_LIBS off), and its rows with it.
commands=$("$game" --help 2>&1 | sed -n 's/^  \([a-z-]*\)  .*/\1/p')
[ -n "$commands" ] || { echo "FAIL: coffee-ar --help lists no commands"; exit 1; }
skipped=0

# row STATUS "MESSAGE PIECE" OUTPUT -- ARGS...   (OUTPUT "-" when the row writes nothing)
row() {
    local want=$1 says=$2 output=$3
    shift 4
    if ! grep -qx -- "$1" <<< "$commands"; then
        skipped=$((skipped + 1))
        return
    fi
    rows=$((rows + 1))
    timeout 60 "${run[@]}" "$@" > "$dir/stdout" 2> "$dir/stderr"
    local got=$?
    local problem=""
    [ "$got" = "$want" ] || problem="exit status $got, expected $want"
    grep -qF -- "$says" "$dir/stderr" || problem="$problem; message lacks '$says'"
    if [ "$output" != "-" ]; then
        [ -e "$output" ] && [ ! -c "$output" ] && [ ! -L "$output" ] && [ ! -p "$output" ] && [ ! -d "$output" ] &&
            problem="$problem; $output was written"
        ls "$(dirname "$output")" 2> /dev/null | grep -q '\.tmp-' && problem="$problem; a temporary file was left"
    fi
    if [ "$(wc -c < "$dir/stderr")" -gt 2000 ]; then problem="$problem; message of $(wc -c < "$dir/stderr") bytes"; fi
    if [ -n "$problem" ]; then
        failures=$((failures + 1))
        echo "FAIL: coffee-ar $(printf '%q ' "$@" | cut -c1-200): $problem"
        head -c 600 "$dir/stderr"
    fi
}

# ---- Files to read -------------------------------------------------------------------------
shipped=$(dirname "$0")/../../assets/tree.json
mkdir -p "$dir/folder"
printf '{"Plant": {"attachedGrowthScale": 0.5,}}' > "$dir/malformed.json"
sed 's/"secondTrunkDelay": [0-9.]*/"secondTrunkDelay": 1e400/' "$shipped" > "$dir/overflow.json"
sed 's/"secondTrunkDelay": [0-9.]*/"secondTrunkDelay": 3e38/' "$shipped" > "$dir/huge.json"
sed 's/"numFruits": [0-9]*/"numFruits": 2147483647/' "$shipped" > "$dir/count.json"
sed 's/"secondTrunkDelay": \([0-9.]*\)/"secondTrunkDelay": \1, "secondTrunkDelay": 0.3/' "$shipped" > "$dir/twice.json"
sed 's/"segments": 8/"segments": -1/' "$shipped" > "$dir/negative.json"
sed 's/"leafColorTime": [0-9.]*/"leafColorTime": 0/' "$shipped" > "$dir/zero-span.json"
sed 's/"secondTrunkDelay"/"second\/TrunkDelay"/' "$shipped" > "$dir/slash-name.json"
long=$(head -c 500000 /dev/zero | tr '\0' 'x')
printf 's/"secondTrunkDelay": [0-9.]*/"secondTrunkDelay": "%s"/\n' "$long" > "$dir/long.sed"
sed -f "$dir/long.sed" "$shipped" > "$dir/long-string.json"
head -c 2000000 /dev/zero | tr '\0' ' ' > "$dir/too-big.json"

row 2 "cannot open the plant configuration" - -- grow --config "$dir/none.json"
row 2 "is a folder" - -- grow --config "$dir/folder"
row 2 "is larger than 1024 KiB" - -- grow --config /dev/zero
row 2 "is larger than 1024 KiB" - -- grow --config "$dir/too-big.json"
row 2 "malformed JSON at line 1, column 39" - -- grow --config "$dir/malformed.json"
row 2 "the number '1e400' is too large" - -- grow --config "$dir/overflow.json"
row 2 "/Plant/secondTrunkDelay: expected a number from 0 to 1, found the number 3e+38" - -- grow --config "$dir/huge.json"
row 2 "/Templates/FruitCluster/numFruits: expected a whole number from 0 to 200" - -- grow --config "$dir/count.json"
row 2 "/Plant/secondTrunkDelay: key written twice in one object" - -- grow --config "$dir/twice.json"
row 2 "/Templates/Leaf/segments: expected a whole number from 1 to 64" - -- grow --config "$dir/negative.json"
row 2 "/Leaf/leafColorTime: expected a number above 0 and at most 1" - -- grow --config "$dir/zero-span.json"
row 2 "/Plant/second~1TrunkDelay: unknown field; expected one of " - -- grow --config "$dir/slash-name.json"
row 2 "... (500000 characters)" - -- grow --config "$dir/long-string.json"
row 2 "cannot open the plant configuration" "$dir/p.png" -- render --config "$dir/none.json" --out "$dir/p.png"
row 2 "is larger than" "$dir/v.png" -- view --config /dev/zero --frames 1 --screenshot "$dir/v.png"
row 2 "is larger than" "$dir/l.png" -- lab --config /dev/zero --headless --frames 1 --screenshot "$dir/l.png"
# A FIFO would block the read for ever: refused unopened, by every command that reads a file.
mkfifo "$dir/fifo.json" "$dir/fifo.rec"
for command in grow "render --out $dir/p.png" "view --frames 1" "lab --headless --frames 1"; do
    row 2 "$dir/fifo.json: is a FIFO, not a file; expected the plant configuration" - -- $command --config "$dir/fifo.json"
done
row 2 "$dir/fifo.rec: is a FIFO, not a file; expected the recording" - -- play --replay "$dir/fifo.rec" --headless
row 2 "$dir/fifo.rec: is a FIFO, not a file; expected the recording" - -- autoplay --replay "$dir/fifo.rec"
# A file far past the cap is refused by its size, not read (600 MB, sparse: no disk used).
truncate -s 600M "$dir/huge.json" "$dir/huge.rec"
row 2 "$dir/huge.json: is larger than 1024 KiB" - -- grow --config "$dir/huge.json"
row 2 "$dir/huge.rec: is larger than 32768 KiB" - -- autoplay --replay "$dir/huge.rec"
# Binary garbage is shown by its bytes' values, never sent raw to the terminal.
printf '{"Plant": \xff\xfe\x1b[31m }' > "$dir/garbage.json"
row 2 'last read: '"'"'"Plant": \xff'"'" - -- grow --config "$dir/garbage.json"
if LC_ALL=C grep -q "$(printf '[\x80-\xff\x1b]')" "$dir/stderr"; then
    failures=$((failures + 1)); echo "FAIL: binary garbage echoed raw"
fi
# Spacings each within bounds that together would grow millions of leaves.
sed 's/"branchLeafDeltaTime": [0-9.]*/"branchLeafDeltaTime": 0.001/; s/"trunkBranchDeltaTime": \[[0-9., ]*\]/"trunkBranchDeltaTime": [0.001, 0.001]/' \
    "$shipped" > "$dir/dense.json"
row 2 "$dir/dense.json: /Branch/branchLeafDeltaTime: a season would make up to " - -- grow --config "$dir/dense.json"

# ---- Options -------------------------------------------------------------------------------
for bad in nan inf -inf -0.1 1.5 abc ""; do
    row 2 "--health" - -- grow --health "$bad"
done
row 2 "--fruit-factor: 'nan' is not a number from 0 to 1" - -- grow --fruit-factor nan
row 2 "--fruit-factor: 'nan' is not a number from 0 to 1" "$dir/p.png" -- render --fruit-factor nan --out "$dir/p.png"
row 2 "--fruit-factor: 'inf' is not a number from 0 to 1" - -- view --fruit-factor inf
row 2 "--time: 'nan' is not a number from 0 to 1" "$dir/p.png" -- render --time nan --out "$dir/p.png"
row 2 "--time: '2' is not a number from 0 to 1" "$dir/p.png" -- render --time 2 --out "$dir/p.png"
row 2 "--seed: Value 1000 not in range 0 to 999" - -- grow --seed 1000
row 2 "--seed" - -- grow --seed -1
row 2 "--seed" - -- grow --seed 7.5
row 2 "--steps: Value 0 not in range 1 to 1000000" - -- grow --steps 0
row 2 "--steps: Value 16777216 not in range 1 to 1000000" - -- grow --steps 16777216
row 2 "--steps" - -- grow --steps 99999999999999999999
# Whole numbers in decimal only: "0x10" is no count of steps a player means.
row 2 "--steps: '0x10' is not a whole number in decimal digits" - -- grow --steps 0x10
row 2 "--seed: '0x1' is not a whole number in decimal digits" - -- render --seed 0x1 --out "$dir/p.png"
row 2 "--frames: '0x3' is not a whole number in decimal digits" - -- view --frames 0x3
# An empty file name is no file: not the default quietly read instead.
for command in grow "render --out $dir/p.png" view lab; do
    row 2 "--config: no file name given; expected the plant configuration" - -- $command --config ""
done
row 2 "--screenshot: no file name given to write" - -- autoplay --screenshot ""
for bad in 4294967312x2340 12x12 1080x8193 1080x 1080x2340junk x2340 -1080x2340 " 1080x2340"; do
    row 2 "is not WIDTHxHEIGHT" "$dir/p.png" -- render --size "$bad" --out "$dir/p.png"
done
row 2 "is not WIDTHxHEIGHT" "$dir/g.png" -- gallery --size 4294967312x2340 --out "$dir/g.png"
row 2 "is not WIDTHxHEIGHT" - -- season --size 4294967312x2340
row 2 "... (100000 characters)" "$dir/p.png" -- render --size "$(head -c 100000 /dev/zero | tr '\0' '9')" --out "$dir/p.png"
row 2 "--frames" - -- view --frames -1
row 2 "--screenshot requires --frames" - -- view --screenshot "$dir/v.png"
row 2 "--screenshot needs --frames N with N > 0" "$dir/v.png" -- view --frames 0 --screenshot "$dir/v.png"
row 2 "--scene: Home not in {Game,GameInhouse,GameTap}" - -- play --scene Home
row 2 "--seed: Value 1000 not in range 0 to 999" - -- play --seed 1000
row 2 "--screenshot requires --frames" - -- play --screenshot "$dir/y.png"
row 2 "--screenshot needs --frames N with N > 0" "$dir/y.png" -- play --frames 0 --screenshot "$dir/y.png"
row 2 "--strategy 'great' is not perfect, good or poor" "$dir/r.png" -- autoplay --strategy great --report "$dir/r.png"
row 2 "--seed: Value 1000 not in range 0 to 999" "$dir/r.png" -- autoplay --seed 1000 --report "$dir/r.png"
row 2 "--scene: Home not in {Game,GameInhouse}" "$dir/r.png" -- autoplay --scene Home --report "$dir/r.png"
row 2 "is not WIDTHxHEIGHT" "$dir/r.png" -- autoplay --size 10x10 --report "$dir/r.png"
# Recordings: refused whole before any frame, by play and autoplay alike.
version=0.1.0  # as cut.rec below
printf 'coffee-ar-recording 1 version=0.0.9 command=play scene=Game seed=7 screen=540x1170 strategy=-\nend frames=0 digest=0000000000000000\n' > "$dir/old.rec"
printf 'coffee-ar-recording 1 version=0.1.0 command=play scene=Game seed=7 screen=540x1170 strategy=-\nframe 1 0.016666668\n' > "$dir/cut.rec"
printf 'hello\n' > "$dir/hello.rec"
for command in play autoplay; do
    headless=()
    [ "$command" = play ] && headless=(--headless)
    row 2 "$dir/none.rec: cannot open the recording" - -- $command --replay "$dir/none.rec" "${headless[@]}"
    row 2 "is a folder; expected the recording (a coffee-ar recording, a text file)" - -- $command --replay "$dir" "${headless[@]}"
    row 2 "line 1: not a coffee-ar recording" - -- $command --replay "$dir/hello.rec" "${headless[@]}"
    row 2 "line 1: recorded by coffee-ar 0.0.9, this is" - -- $command --replay "$dir/old.rec" "${headless[@]}"
    row 2 "ends after line 2 (frame 1) without its end line" - -- $command --replay "$dir/cut.rec" "${headless[@]}"
    row 2 "--seed excludes --replay" - -- $command --replay "$dir/old.rec" --seed 3
    row 2 "--record: no file name given to write" - -- $command --record ""
    row 2 "--record: refusing to write '/dev/null': it is a device" /dev/null -- $command --record /dev/null
done
row 2 "--replay needs the recording's file" - -- autoplay --replay ""
# Bigger than one game, or not the game its header names.
{ printf 'coffee-ar-recording 1 version=%s command=play scene=Game seed=7 screen=540x1170 strategy=-\n' "$version"
  printf 'frame 1 0.016666668\nhover 1 2%0300d\nend frames=1 digest=0000000000000000\n' 0; } > "$dir/long-line.rec"
{ printf 'coffee-ar-recording 1 version=%s command=play scene=Game seed=7 screen=540x1170 strategy=-\n' "$version"
  printf 'clock 1\nend frames=0 digest=0000000000000000\n'; } > "$dir/reseeded.rec"
{ printf 'coffee-ar-recording 1 version=%s command=autoplay scene=Game seed=7 screen=540x1170 strategy=poor\n' "$version"
  printf 'end frames=0 digest=0000000000000000 header=0123456789abcdef\n'; } > "$dir/edited.rec"
for command in "play --headless" autoplay; do
    row 2 "long-line.rec: line 3: a line of 309 bytes; expected lines of at most 256" - -- $command --replay "$dir/long-line.rec"
    row 2 "reseeded.rec: line 2: the clock read 1, which is not the time seed=7 fixes" - -- $command --replay "$dir/reseeded.rec"
    row 2 "edited.rec: line 2: the header (line 1) is not the one this recording was made with" - -- \
        $command --replay "$dir/edited.rec"
done
row 2 "--record names the same file as --report" "$dir/r.png" -- autoplay --record "$dir/r.png" --report "$dir/r.png"
row 2 "--fruit-value: 'nan' is not a number from 0 to 1" - -- lab --fruit-value nan
for bad in 4294967616x800 100x100 1280x 1280x800junk; do
    row 2 "is not WIDTHxHEIGHT from 320x240 to 8192x8192" - -- lab --size "$bad"
done
row 2 "--headless needs --frames N" - -- lab --headless
row 2 "--screenshot needs --frames N with N > 0" "$dir/l.png" -- lab --screenshot "$dir/l.png"
row 2 "--press 'Grow' is not CAPTION@FRAME" - -- lab --press Grow
row 2 "The following argument was not expected: --bogus" - -- grow --bogus
row 2 "The following argument was not expected: plant" - -- plant
row 2 "--out is required" - -- render

# ---- Output paths --------------------------------------------------------------------------
echo keep > "$dir/victim.png"
ln -s "$dir/victim.png" "$dir/link.png"
ln -s "$dir/nowhere.png" "$dir/dangling.png"
mkfifo "$dir/fifo.png"
mkdir -p "$dir/folder.png"
row 2 "--out: no file name given to write" - -- render --out ""
row 2 "refusing to write '/dev/null': it is a device" /dev/null -- render --out /dev/null
row 2 "it is a symbolic link" "$dir/link.png" -- render --out "$dir/link.png"
row 2 "it is a symbolic link" "$dir/dangling.png" -- render --out "$dir/dangling.png"
row 2 "it is a FIFO" "$dir/fifo.png" -- render --out "$dir/fifo.png"
row 2 "it is a folder" "$dir/folder.png" -- render --out "$dir/folder.png"
row 2 "it names a folder, not a file" - -- render --out "$dir/sub/"
row 2 "the folder '$dir/missing' does not exist" "$dir/missing/p.png" -- render --out "$dir/missing/p.png"
row 2 "--screenshot: refusing to write '/dev/null': it is a device" /dev/null -- view --frames 1 --screenshot /dev/null
row 2 "--screenshot: no file name given to write" - -- view --frames 1 --screenshot ""
row 2 "--screenshot: refusing to write '/dev/null': it is a device" /dev/null -- play --frames 1 --screenshot /dev/null
row 2 "it is a symbolic link" "$dir/link.png" -- play --frames 1 --screenshot "$dir/link.png"
row 2 "--out: refusing to write '/dev/null': it is a device" /dev/null -- gallery --out /dev/null
row 2 "it is a FIFO" "$dir/fifo.png" -- gallery --out "$dir/fifo.png"
row 2 "--out: no file name given to write" - -- gallery --out ""
ln -s "$dir/victim.png" "$dir/season-start.png"
row 2 "--screens: refusing to write '$dir/season-start.png': it is a symbolic link" - -- season --screens "$dir"
row 2 "--screens: cannot write '$dir/missing/season-start.png': the folder '$dir/missing' does not exist" - -- season --screens "$dir/missing"
# onboard checks its pictures' places before it plays, as season does.
row 2 "--screens: refusing to write '$dir/victim.png/onboard-languages.png'" - -- onboard --screens "$dir/victim.png"
row 2 "--screens: refusing to write '/dev/null/onboard-languages.png'" - -- onboard --screens /dev/null
row 2 "--screens: no folder given to write the pictures into" - -- onboard --screens ""
row 2 "--screens: cannot write '$dir/missing/onboard-languages-inhouse.png'" - -- onboard --scene GameInhouse --screens "$dir/missing"
row 2 "--screenshot: refusing to write '/dev/null': it is a device" /dev/null -- lab --headless --frames 1 --screenshot /dev/null
row 2 "it is a symbolic link" "$dir/link.png" -- lab --headless --frames 1 --screenshot "$dir/link.png"
if [ "$(id -u)" != 0 ]; then  # root may write anywhere
    mkdir -p "$dir/locked" && chmod 500 "$dir/locked"
    row 2 "does not take new files" "$dir/locked/p.png" -- render --out "$dir/locked/p.png"
    row 2 "--screens: cannot write '$dir/locked/onboard-languages.png': the folder '$dir/locked' does not take new files" - -- \
        onboard --screens "$dir/locked"
fi
[ "$(cat "$dir/victim.png")" = keep ] || { failures=$((failures + 1)); echo "FAIL: the link's target was written"; }
[ -L "$dir/link.png" ] && [ -p "$dir/fifo.png" ] && [ -c /dev/null ] ||
    { failures=$((failures + 1)); echo "FAIL: a link, FIFO or device was replaced"; }

# ---- Running -------------------------------------------------------------------------------
run=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game")
row 1 "coffee-ar view: no display" - -- view --frames 2
row 1 "coffee-ar lab: no display" - -- lab --frames 2
row 1 "coffee-ar play: no display" "$dir/y.png" -- play --frames 2 --screenshot "$dir/y.png"
# Ours is the only line: no window system's own complaint comes before it.
[ "$(wc -l < "$dir/stderr")" = 1 ] && head -1 "$dir/stderr" | grep -q "^coffee-ar play: no display" ||
    { failures=$((failures + 1)); echo "FAIL: play without a display said more than its reason:"; head -c 600 "$dir/stderr"; }
run=("$game")
# A regular file is replaced whole.
row 0 "wrote" "-" -- render --time 0.5 --seed 7 --size 108x234 --out "$dir/victim.png"
[ "$(head -c 4 "$dir/victim.png" | tail -c 3)" = PNG ] || { failures=$((failures + 1)); echo "FAIL: regular file not replaced by the picture"; }

echo "$rows rows, $failures failed, $skipped of commands this build leaves out"
[ "$failures" = 0 ]
