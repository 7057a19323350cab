#!/usr/bin/env bash
# `coffee-ar play --replay FILE --headless` on a recording made fresh by the scripted session
# (record_scripted_session): it ends in the recorded state; the file with one event moved ends
# elsewhere (exit 1); cut short, from another version, malformed, or the options misused, it is
# refused before any frame (exit 2, the file and line named, nothing on standard output).
#
#   replay_command.sh COFFEE_AR RECORD_SCRIPTED_SESSION WORK_DIR
set -uo pipefail
game=$1
dir=$3/replay
rm -rf "$dir" && mkdir -p "$dir"
failures=0
fail() { failures=$((failures + 1)); echo "FAIL: $*"; }

"$2" "$dir/session.rec" || { echo "the scripted session was not recorded"; exit 1; }
digest=$(sed -n 's/^end frames=[0-9]* digest=\([0-9a-f]*\)\( header=[0-9a-f]*\)\{0,1\}$/\1/p' "$dir/session.rec")
frames=$(sed -n 's/^end frames=\([0-9]*\) .*/\1/p' "$dir/session.rec")
[ -n "$digest" ] || { echo "no end line in the recording"; exit 1; }

# replay STATUS "MESSAGE PIECE" FILE [OPTIONS...]: status and message; a refusal prints nothing
replay() {
    local want=$1 says=$2 file=$3
    shift 3
    timeout 120 "$game" play --replay "$file" "$@" > "$dir/stdout" 2> "$dir/stderr"
    local got=$?
    [ "$got" = "$want" ] || { fail "$file $*: exit status $got, expected $want"; head -c 600 "$dir/stderr"; }
    grep -qF -- "$says" "$dir/stderr" || { fail "$file $*: message lacks '$says'"; head -c 600 "$dir/stderr"; }
    if [ "$want" = 2 ] && [ -s "$dir/stdout" ]; then fail "$file $*: refused but printed"; fi
    if [ "$want" = 2 ] && grep -q "Touch happened" "$dir/stderr"; then fail "$file $*: frames ran"; fi
}

# As recorded: one JSON line with the recorded digest, the same.
timeout 120 "$game" play --replay "$dir/session.rec" --headless > "$dir/stdout" 2> "$dir/stderr"
status=$?
[ "$status" = 0 ] || { fail "replay: exit status $status"; tail -5 "$dir/stderr"; }
grep -qE "^\{\"replay\":\"[^\"]*session.rec\",\"frames\":$frames,\"digest\":\"$digest\",.*\"recordedDigest\":\"$digest\",\"same\":true\}$" \
    "$dir/stdout" || { fail "replay: its line is not the recorded end state"; cat "$dir/stdout"; }

# The grow button let go ten frames later: the season ran on further than recorded.
awk '/^release 0 270 150$/ { held = 1; next } held && /^frame / { if (++n == 10) { print; print "release 0 270 150"; next } } { print }' \
    "$dir/session.rec" > "$dir/moved.rec"
cmp -s "$dir/session.rec" "$dir/moved.rec" && fail "the edit moved nothing"
replay 1 "the replay ended in another state than the recording: digest" "$dir/moved.rec" --headless
grep -q "\"same\":false" "$dir/stdout" || fail "moved: the line does not say it differs"

# Cut short: the end line (and more) missing.
head -n 200 "$dir/session.rec" > "$dir/cut.rec"
replay 2 "cut.rec: ends after line 200 (frame" "$dir/cut.rec" --headless
grep -qF "without its end line: the recording is incomplete" "$dir/stderr" || fail "cut: why is not said"
# From another version.
sed '1s/ version=[^ ]* / version=0.0.1-old /' "$dir/session.rec" > "$dir/old.rec"
replay 2 "old.rec: line 1: recorded by coffee-ar 0.0.1-old, this is " "$dir/old.rec" --headless
# The header changed after recording: the same inputs under another seed are not that game.
sed '1s/ seed=[0-9]* / seed=998 /' "$dir/session.rec" > "$dir/reseeded.rec"
replay 2 "which is not the time seed=998 fixes: the recording was made with another seed than its header names" \
    "$dir/reseeded.rec" --headless
sed '1s/ screen=540x1170 / screen=600x1170 /' "$dir/session.rec" > "$dir/resized.rec"
replay 2 "resized.rec: line $(wc -l < "$dir/session.rec"): the header (line 1) is not the one this recording was made with" \
    "$dir/resized.rec" --headless
# A scene the game does not have (in a file without the header's hash, as older builds wrote).
sed '1s/ scene=Game / scene=Lab /; s/^\(end .*\) header=[0-9a-f]*$/\1/' "$dir/session.rec" > "$dir/scene.rec"
replay 2 "scene.rec: line 1: scene=Lab: expected scene=Game, scene=GameInhouse or scene=GameTap" "$dir/scene.rec" --headless
# A malformed line.
sed '8s/.*/press 0 270 high/' "$dir/session.rec" > "$dir/bad.rec"
replay 2 "bad.rec: line 8: expected y in pixels (a number from -1000000 to 1000000), found \"high\"" "$dir/bad.rec" --headless
# Not a recording at all, and no file.
replay 2 "not a coffee-ar recording" "$(dirname "$0")/../../assets/season.json" --headless
replay 2 "nothing.rec" "$dir/nothing.rec" --headless
replay 2 "is a folder" "$dir" --headless
replay 2 "cannot open the recording" "" --headless

# Options that do not go together, refused before anything runs.
usage() {
    local says=$1
    shift
    timeout 60 "$game" play "$@" > "$dir/stdout" 2> "$dir/stderr"
    local got=$?
    [ "$got" = 2 ] || fail "play $*: exit status $got, expected 2"
    grep -qF -- "$says" "$dir/stderr" || { fail "play $*: message lacks '$says'"; head -c 400 "$dir/stderr"; }
}
usage "--headless requires --replay" --headless
usage "--record excludes --replay" --replay "$dir/session.rec" --record "$dir/again.rec"
usage "--seed excludes --replay" --replay "$dir/session.rec" --seed 3
usage "--record: " --record "$dir"
usage "--record: no file name given to write" --record ""
[ -e "$dir/again.rec" ] && fail "--record wrote beside a replay"

if [ "$failures" -gt 0 ]; then echo "$failures failures"; exit 1; fi
echo "the recording of $frames frames replayed to $digest; edited, cut, old and malformed files handled"
