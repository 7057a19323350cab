#!/usr/bin/env bash
# coffee-ar autoplay, the whole game played headless: a perfect season harvests near 500 grams
# with three stars and writes a real screenshot and report; the same seed gives the same summary
# twice; a good season lies between a perfect and a poor one, which earns no star; the in-house
# scene plays through the marker; a recorded run replays to its end state, headless through
# autoplay and play, and an edited recording does not; bad options, write targets and data files are refused before
# any frame (status 2, nothing written); no GL is a failure (status 1).
#
#   autoplay.sh COFFEE_AR PNG_INFO WORK_DIR
set -uo pipefail
game=$1
png_info=$2
dir=$3/autoplay
rm -rf "$dir" && mkdir -p "$dir/cache"
export XDG_CACHE_HOME=$dir/cache  # the runs below have one each
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
field() { grep -o "\"$2\":[^,}]*" "$1" | head -1 | cut -d: -f2- | tr -d '"'; }

# ---- Whole runs, side by side (each is a few seconds of one core).
run() {
    local name=$1
    shift
    mkdir -p "$dir/cache-$name"
    XDG_CACHE_HOME=$dir/cache-$name timeout 300 "$game" autoplay "$@" > "$dir/$name.json" 2> "$dir/$name.log"
    echo $? > "$dir/$name.status"
}
run perfect --seed 7 --strategy perfect --report "$dir/perfect-report.png" --screenshot "$dir/perfect-shot.png" \
    --record "$dir/perfect.rec" &
run again --seed 7 --strategy perfect --report "$dir/again-report.png" --record "$dir/again.rec" &
run good --seed 7 --strategy good --report "$dir/good-report.png" --log "$dir/good.console" &
run poor --seed 7 --strategy poor --report "$dir/poor-report.png" &
run inhouse --seed 7 --scene GameInhouse --size 540x1170 --report "$dir/inhouse-report.png" &
wait

for name in perfect again good poor inhouse; do
    status=$(cat "$dir/$name.status")
    if [ "$status" != 0 ]; then
        fail "$name: exit status $status"
        tail -5 "$dir/$name.log"
    fi
done

# A near-perfect harvest, as the reward screen shows it.
grams=$(field "$dir/perfect.json" grams)
cups=$(field "$dir/perfect.json" cups)
[ "${grams:-0}" -ge 480 ] && [ "${grams:-0}" -le 500 ] || fail "perfect: $grams grams, expected 480..500"
[ "${cups:-0}" -ge 48 ] && [ "${cups:-0}" -le 50 ] || fail "perfect: $cups cups, expected 48..50"
[ "$(field "$dir/perfect.json" stars)" = 3 ] || fail "perfect: $(field "$dir/perfect.json" stars) stars, expected 3"
[ "$(field "$dir/perfect.json" rainStars)$(field "$dir/perfect.json" sunStars)" = 33 ] ||
    fail "perfect: not three stars for each game"
[ "$(field "$dir/perfect.json" screenshot)" = "$dir/perfect-shot.png" ] || fail "perfect: the screenshot's path is not in the JSON"
grep -q "^autoplay: growing [0-9]*%" "$dir/perfect.log" || fail "perfect: no progress of the growing on standard error"
grep -q "^autoplay: exploring, 150 of 150 s" "$dir/perfect.log" || fail "perfect: the exploring did not last 150 s"
[ "$(wc -l < "$dir/perfect.log")" -lt 100 ] || fail "perfect: $(wc -l < "$dir/perfect.log") lines of progress, expected a few per phase"
[ "$(wc -l < "$dir/perfect.json")" = 1 ] || fail "perfect: standard output is not one line"

# The game's console: every line in the --log file, none of its chatter on the terminal.
grep -q "^RESULT (gramm): $(field "$dir/good.json" grams)$" "$dir/good.console" ||
    fail "good: the log does not hold the harvest's RESULT (gramm) line"
grep -q "^Touch happened" "$dir/good.console" || fail "good: the log lacks the touches"
grep -q "Touch happened\|^RESULT" "$dir/good.log" "$dir/perfect.log" && fail "the game's console chatter reached the terminal"

# The pictures: real PNGs, the screenshot the screen's size, the report readable.
check_png() {
    local file=$1 want=$2 info
    info=$("$png_info" "$file") || { fail "$file is not a PNG that decodes"; return; }
    read -r w h colours <<< "$info"
    [ "$w $h" = "$want" ] || fail "$file is $w x $h, expected $want"
    [ "$colours" -ge 40 ] || fail "$file has $colours colours: blank?"
}
check_png "$dir/perfect-shot.png" "1080 2340"
check_png "$dir/cache-inhouse/coffee-ar/shared img.png" "540 1170"
cmp -s "$dir/perfect-shot.png" "$dir/cache-perfect/coffee-ar/shared img.png" || fail "--screenshot is not the shared picture"
check_png "$dir/perfect-report.png" "1800 1240"
check_png "$dir/inhouse-report.png" "1800 1240"
ls "$dir" "$dir"/cache-*/coffee-ar | grep -q '\.tmp-' && fail "a temporary file was left"
cmp -s "$dir/perfect-shot.png" "$dir/again-report.png" && fail "the screenshot is the report"

# The same seed, the same game: the summaries (with the end state's digest) agree but for the
# wall time and the paths.
strip() { sed -E 's/"wallSeconds":[0-9.e+-]+//; s/"(screenshot|report|record)":"[^"]*"//g' "$1"; }
[ "$(strip "$dir/perfect.json")" = "$(strip "$dir/again.json")" ] ||
    fail "the same seed gave two summaries: $(cat "$dir/perfect.json") / $(cat "$dir/again.json")"

# The recorded run replays to the state it ended in; a tap moved elsewhere does not.
[ "$(field "$dir/perfect.json" record)" = "$dir/perfect.rec" ] || fail "perfect: the recording is not in the JSON"
recorded=$(field "$dir/perfect.json" digest)
head -1 "$dir/perfect.rec" | grep -q "command=autoplay scene=Game seed=7 screen=1080x2340 strategy=perfect" ||
    fail "the recording's header: $(head -1 "$dir/perfect.rec")"
replayed() {
    local name=$1 want_status=$2 want_same=$3
    shift 3
    XDG_CACHE_HOME=$dir/cache-$name timeout 300 "$game" "$@" > "$dir/$name.json" 2> "$dir/$name.log"
    local got=$?
    [ "$got" = "$want_status" ] || fail "$name: exit status $got, expected $want_status: $(tail -c 300 "$dir/$name.log")"
    [ "$(field "$dir/$name.json" same)" = "$want_same" ] || fail "$name: $(cat "$dir/$name.json")"
    [ "$(field "$dir/$name.json" recordedDigest)" = "$recorded" ] || fail "$name: not the recorded digest"
}
first_press=$(grep -n -m1 '^press 0 ' "$dir/perfect.rec" | cut -d: -f1)
sed "${first_press}s/^press 0 [0-9.e+-]* /press 0 5 /" "$dir/perfect.rec" > "$dir/edited.rec"
replayed replay-autoplay 0 true autoplay --replay "$dir/perfect.rec" &
replayed replay-play 0 true play --replay "$dir/perfect.rec" --headless &
replayed replay-edited 1 false autoplay --replay "$dir/edited.rec" &
wait
[ "$(field "$dir/replay-autoplay.json" digest)" = "$recorded" ] || fail "replay: $(cat "$dir/replay-autoplay.json")"
grep -q "Touch happened" "$dir/replay-autoplay.log" && fail "replay: the game's console went to standard error"
grep -q "ended in another state than the recording" "$dir/replay-edited.log" || fail "edited replay: $(cat "$dir/replay-edited.log")"

# Poor earns no star; good lies between poor and perfect.
[ "$(field "$dir/poor.json" stars)$(field "$dir/poor.json" rainStars)$(field "$dir/poor.json" sunStars)" = 000 ] ||
    fail "poor earned a star: $(cat "$dir/poor.json")"
poor_grams=$(field "$dir/poor.json" grams)
good_grams=$(field "$dir/good.json" grams)
good_stars=$(field "$dir/good.json" stars)
[ "${poor_grams:-0}" -lt "${good_grams:-0}" ] && [ "${good_grams:-0}" -lt "${grams:-0}" ] ||
    fail "grams poor $poor_grams, good $good_grams, perfect $grams: not in that order"
[ "${good_stars:-0}" -ge 1 ] && [ "${good_stars:-0}" -le 2 ] || fail "good: $good_stars stars, expected 1 or 2"
[ "$(field "$dir/inhouse.json" stars)" = 3 ] || fail "in-house: $(cat "$dir/inhouse.json")"

# ---- Refused before any frame: status 2, a message naming the problem, nothing written.
refused() {
    local says=$1
    shift
    rm -f "$dir/bad.png"
    timeout 60 "$game" autoplay "$@" > "$dir/out" 2> "$dir/err"
    local got=$?
    [ "$got" = 2 ] || fail "autoplay $*: exit status $got, expected 2"
    grep -qF -- "$says" "$dir/err" || fail "autoplay $*: message lacks '$says': $(head -c 300 "$dir/err")"
    grep -q "^autoplay: " "$dir/err" && fail "autoplay $*: frames ran before the refusal"
    [ -e "$dir/bad.png" ] && fail "autoplay $*: the report was written"
    [ -s "$dir/out" ] && fail "autoplay $*: printed a summary"
}
mkdir -p "$dir/folder"
ln -sf "$dir/victim.png" "$dir/link.png"
refused "--strategy 'great' is not perfect, good or poor" --strategy great --report "$dir/bad.png"
refused "--seed" --seed 1000 --report "$dir/bad.png"
refused "--scene" --scene Home --report "$dir/bad.png"
refused "is not WIDTHxHEIGHT" --size 10x10 --report "$dir/bad.png"
refused "--bogus" --bogus --report "$dir/bad.png"
refused "--report: refusing to write '/dev/null': it is a device" --report /dev/null
refused "--report: cannot write '$dir/missing/r.png'" --report "$dir/missing/r.png"
refused "--report: refusing to write '$dir/folder'" --report "$dir/folder"
refused "--screenshot: refusing to write '$dir/link.png': it is a symbolic link" --screenshot "$dir/link.png" --report "$dir/bad.png"
[ -e "$dir/victim.png" ] && fail "wrote through a symbolic link"
refused "--screenshot and --report name the same file" --screenshot "$dir/bad.png" --report "$dir/bad.png"
refused "--record names the same file as --report" --record "$dir/bad.png" --report "$dir/bad.png"
refused "--record: no file name given" --record "" --report "$dir/bad.png"
refused "--replay needs the recording's file" --replay ""
refused "excludes" --replay "$dir/perfect.rec" --seed 3
head -30 "$dir/perfect.rec" > "$dir/cut.rec"
refused "cut.rec: ends after line 30" --replay "$dir/cut.rec"

# Bad data files, each in a copy of the assets.
source_assets=$(dirname "$0")/../../assets
bad_assets() {
    local name=$1 file=$2 edit=$3 says=$4
    rm -rf "$dir/assets-$name" && cp -r "$source_assets" "$dir/assets-$name"
    sed -i "$edit" "$dir/assets-$name/$file"
    COFFEE_ASSETS_DIR=$dir/assets-$name refused "$says" --report "$dir/bad.png"
}
bad_assets season season.json 's/"sweetSpot": 0.5/"sweetSpot": 7/' "season.json"
bad_assets texts texts.json '1s/^/x/' "texts.json"
bad_assets room room.json 's/"height": 0.75/"height": "high"/' "room.json"

# ---- A phone without AR finds no plane: stuck, status 1, naming the phase and what it waited for.
rm -rf "$dir/assets-no-ar" && cp -r "$source_assets" "$dir/assets-no-ar"
sed -i 's/"arSupported": true/"arSupported": false/' "$dir/assets-no-ar/room.json"
COFFEE_ASSETS_DIR=$dir/assets-no-ar timeout 120 "$game" autoplay --report "$dir/bad.png" > "$dir/out" 2> "$dir/err"
got=$?
[ "$got" = 1 ] || fail "without AR: exit status $got, expected 1"
grep -q "stuck while looking for a plane: a tracked plane (or the plant on the marker) did not come within 1800 frames" "$dir/err" ||
    fail "without AR: $(tail -c 300 "$dir/err")"
[ -e "$dir/bad.png" ] || [ -s "$dir/out" ] && fail "without AR: a report or a summary was written"

# ---- No GL: the screenshot cannot be drawn, a failure while running (status 1) that says so.
__EGL_VENDOR_LIBRARY_FILENAMES=$dir/none.json timeout 60 "$game" autoplay --report "$dir/bad.png" > "$dir/out" 2> "$dir/err"
got=$?
[ "$got" = 1 ] || fail "without GL: exit status $got, expected 1"
grep -q "cannot draw the screenshot headless" "$dir/err" || fail "without GL: $(head -c 300 "$dir/err")"
[ -e "$dir/bad.png" ] && fail "without GL: a report was written"

# The version, as the imprint shows it.
"$game" --version | grep -qx "coffee-ar [0-9]*\.[0-9]*\.[0-9]*" || fail "--version: $("$game" --version 2>&1 | head -c 200)"
"$game" grow --log "$dir/no-such-folder/x.log" > /dev/null 2> "$dir/err"
[ $? = 2 ] && grep -qF "cannot write the log file" "$dir/err" || fail "--log into a missing folder: $(head -c 300 "$dir/err")"

[ "$failures" = 0 ] || exit 1
echo "autoplay checks passed: perfect $grams g, good $good_grams g ($good_stars stars), poor $poor_grams g"
