#!/usr/bin/env bash
# The same game on every build: recordings made by one build (the reference, CI's default GCC
# build) replay to their recorded end state ("same":true) on each other build given, and the
# recorded `grow` cases (data/grow_golden.txt) print their recorded lines on every build, the
# reference included. The recordings: autoplay with several seeds, strategies and both game
# scenes, the scripted session of the play command, and a session played in the window on a
# virtual display (where xvfb-run and xdotool are installed; said so when not).
#
#   cross_build_replays.sh WORK_DIR REFERENCE_BUILD [NAME=BUILD_DIR...]
#
# A build folder holds src/app/coffee-ar (the reference also tests/app/record_scripted_session).
# A NAME=skip:REASON argument prints why that build is not checked here and counts as passed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
reference=$2
shift 2
rm -rf "$work" && mkdir -p "$work"
# The shared screenshot and the analytics lines go to the work folder, not the user's cache.
export XDG_CACHE_HOME=$work/cache
failures=0
checks=0
fail() { failures=$((failures + 1)); echo "FAIL: $*"; }

# seed strategy scene: a few plants, every strategy, both scenes.
autoplays=("7 perfect Game" "123 good Game" "500 poor Game" "42 perfect GameInhouse" "999 good GameInhouse")

echo "-- recordings made by $reference"
ref_game=$reference/src/app/coffee-ar
recordings=()
for row in "${autoplays[@]}"; do
    read -r seed strategy scene <<< "$row"
    rec=$work/autoplay-$seed-$strategy-$scene.rec
    if "$ref_game" autoplay --seed "$seed" --strategy "$strategy" --scene "$scene" --record "$rec" \
        --report "$work/report.png" > "$work/recorded.json" 2> "$work/recorded.log"; then
        recordings+=("autoplay $rec")
    else
        fail "autoplay --seed $seed --strategy $strategy --scene $scene did not record"
        tail -3 "$work/recorded.log"
    fi
done
if "$reference/tests/app/record_scripted_session" "$work/scripted-session.rec"; then
    recordings+=("play $work/scripted-session.rec")
else
    fail "the scripted session was not recorded"
fi
if command -v xvfb-run > /dev/null && command -v xdotool > /dev/null; then
    if "$here/replay_under_xvfb.sh" "$ref_game" "$work/window" > "$work/window.log" 2>&1; then
        cp "$work/window/replay-window/session.rec" "$work/window-session.rec"
        recordings+=("play $work/window-session.rec")
    else
        fail "the session in the window was not recorded: $(tail -3 "$work/window.log")"
    fi
else
    echo "the session in the window is not recorded: xvfb-run or xdotool is missing"
fi
echo "${#recordings[@]} recordings"

# golden NAME GAME: every recorded grow case as recorded.
golden() {
    local name=$1 game=$2 cases=0 case_name
    while read -r case_name; do
        cases=$((cases + 1))
        checks=$((checks + 1))
        "$here/grow_golden.sh" "$game" "$here/data/grow_golden.txt" "$case_name" > "$work/golden.out" ||
            fail "$name: $(cat "$work/golden.out")"
    done < <(sed -n 's/^\([a-z0-9_]*\) |.*/\1/p' "$here/data/grow_golden.txt")
    echo "$name: $cases grow cases checked"
}

golden reference "$ref_game"

for build in "$@"; do
    name=${build%%=*}
    dir=${build#*=}
    if [ "${dir#skip:}" != "$dir" ]; then
        echo "-- $name: skipped, ${dir#skip:}"
        continue
    fi
    echo "-- $name ($dir)"
    game=$dir/src/app/coffee-ar
    [ -x "$game" ] || { fail "$name: no $game"; continue; }
    for entry in "${recordings[@]}"; do
        read -r command rec <<< "$entry"
        checks=$((checks + 1))
        options=()
        [ "$command" = play ] && options=(--headless)
        "$game" "$command" --replay "$rec" "${options[@]}" > "$work/replay.json" 2> "$work/replay.log"
        status=$?
        if [ "$status" = 0 ] && grep -q '"same":true' "$work/replay.json"; then
            echo "$name: $(basename "$rec") replays the same"
        else
            fail "$name: $(basename "$rec") replays elsewhere (exit $status): $(cat "$work/replay.json")"
            tail -3 "$work/replay.log"
        fi
    done
    golden "$name" "$game"
done

echo "$checks checks, $failures failed"
[ "$failures" = 0 ]
