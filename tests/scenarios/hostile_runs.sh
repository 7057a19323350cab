#!/usr/bin/env bash
# What a full disk, a closed pipe, a second copy of the game or a killed one does to a run:
# each case, its exit status, its message, and what is (not) left on disk.
#
#   hostile_runs.sh COFFEE_AR WORK_DIR
set -uo pipefail
game=$1
dir=$2/hostile
rm -rf "$dir" && mkdir -p "$dir"
failures=0
fail() { failures=$((failures + 1)); echo "FAIL: $*"; }
small=(--size 108x234)  # pictures drawn small: the cases are about files, not pixels
export XDG_CACHE_HOME=$dir/cache

# ---- Standard output and error that cannot be written ---------------------------------------
"$game" autoplay "${small[@]}" --report "$dir/full.png" > /dev/full 2> "$dir/err"
status=$?
[ $status = 1 ] || fail "autoplay > /dev/full: exit $status, expected 1"
grep -q "the result could not be written to standard output (No space left on device)" "$dir/err" ||
    fail "autoplay > /dev/full: no word of the lost result: $(tail -1 "$dir/err")"
"$game" grow --steps 50 > /dev/full 2> /dev/null
status=$?
[ $status = 1 ] || fail "grow > /dev/full: exit $status, expected 1"

# Standard error closed after its first byte: the run goes on and writes its files.
"$game" autoplay "${small[@]}" --report "$dir/r.png" --record "$dir/r.rec" 2>&1 > /dev/null | head -c1 > /dev/null
status=${PIPESTATUS[0]}
[ $status = 0 ] || fail "autoplay with standard error closed: exit $status, expected 0 (141 is SIGPIPE)"
[ -s "$dir/r.png" ] && [ -s "$dir/r.rec" ] || fail "autoplay with standard error closed: report or recording missing"

# ---- A temporary left by a killed run -------------------------------------------------------
dead=$(sh -c 'echo $$')  # a process id no longer running
echo half > "$dir/r.png.tmp-$dead"
echo writing > "$dir/r.png.tmp-$$"  # this script runs: its temporary is not the game's to take
"$game" autoplay "${small[@]}" --report "$dir/r.png" > /dev/null 2>&1 || fail "autoplay over stale temporaries failed"
[ -e "$dir/r.png.tmp-$dead" ] && fail "the temporary of the dead process $dead was left"
[ -e "$dir/r.png.tmp-$$" ] || fail "the temporary of a running process was removed"
rm -f "$dir/r.png.tmp-$$"

# ---- Copies of the game sharing one cache folder --------------------------------------------
# Each run's screenshot is its own seed's picture, as when it runs alone.
seeds=(0 1 2 3)
for seed in "${seeds[@]}"; do
    XDG_CACHE_HOME=$dir/alone-$seed "$game" autoplay "${small[@]}" --seed "$seed" \
        --report "$dir/alone-$seed.png" --screenshot "$dir/alone-shot-$seed.png" > /dev/null 2>&1 ||
        fail "autoplay --seed $seed alone failed"
done
pids=()
for seed in "${seeds[@]}"; do
    "$game" autoplay "${small[@]}" --seed "$seed" --report "$dir/shared-$seed.png" \
        --screenshot "$dir/shared-shot-$seed.png" > /dev/null 2>&1 &
    pids+=($!)
done
for i in "${!pids[@]}"; do wait "${pids[$i]}" || fail "autoplay --seed ${seeds[$i]} beside the others failed"; done
for seed in "${seeds[@]}"; do
    cmp -s "$dir/alone-shot-$seed.png" "$dir/shared-shot-$seed.png" ||
        fail "seed $seed: the screenshot beside other copies is not its own picture"
done

# ---- A long replay says how far it is -------------------------------------------------------
{
    echo "coffee-ar-recording 1 version=0.1.0 command=autoplay scene=Game seed=7 screen=108x234 strategy=perfect"
    seq 1 40000 | sed 's/.*/frame & 0.016666668/'
    echo "end frames=40000 digest=0000000000000000"
} > "$dir/long.rec"
"$game" autoplay --replay "$dir/long.rec" > /dev/null 2> "$dir/err"
grep -q "^replay: frame 36000 of 40000$" "$dir/err" || fail "a replay of 40000 frames said nothing of its progress"

# ---- A full disk ----------------------------------------------------------------------------
# Two small file systems of our own, in a mount namespace (unprivileged where user namespaces
# are allowed, else as root): a cache folder with no room at all, and an output folder with
# room for little. Skipped, and said so, where neither can be had.
cat > "$dir/full-disk.sh" << 'INNER'
set -u
game=$1 dir=$2
mount -t tmpfs -o size=1m tmpfs "$dir/full" && mount -t tmpfs -o size=32k tmpfs "$dir/small" || exit 77
head -c 2000000 /dev/zero > "$dir/full/filler" 2> /dev/null
failures=0
fail() { failures=$((failures + 1)); echo "FAIL: $*"; }
# The driver's shader cache on the full disk: drawing still works (it died of SIGBUS).
XDG_CACHE_HOME=$dir/full "$game" render --seed 3 --size 108x234 --out "$dir/p.png" > /dev/null 2>&1
status=$?
[ $status = 0 ] || fail "render with the cache on a full disk: exit $status, expected 0 (135 is SIGBUS)"
# The shared screenshot has no room in the cache folder: said before the game, in one line.
XDG_CACHE_HOME=$dir/full "$game" autoplay --size 108x234 --report "$dir/r.png" > /dev/null 2> "$dir/err"
status=$?
[ $status = 1 ] || fail "autoplay with the cache on a full disk: exit $status, expected 1"
grep -q "^coffee-ar autoplay: the screenshot cannot be shared: the disk of the cache folder" "$dir/err" &&
    ! grep -q "^autoplay: " "$dir/err" || fail "autoplay with the cache on a full disk: $(head -2 "$dir/err")"
[ -e "$dir/r.png" ] && fail "autoplay with the cache on a full disk wrote its report"
# The report cannot be written: neither the screenshot nor the recording is left beside it.
XDG_CACHE_HOME=$dir/cache "$game" autoplay --size 108x234 --report "$dir/full/r.png" \
    --screenshot "$dir/s.png" --record "$dir/a.rec" > /dev/null 2> "$dir/err"
status=$?
[ $status = 1 ] || fail "autoplay onto a full disk: exit $status, expected 1"
grep -q "No space left on device" "$dir/err" || fail "autoplay onto a full disk: $(tail -1 "$dir/err")"
[ -e "$dir/s.png" ] || [ -e "$dir/a.rec" ] || [ -e "$dir/full/r.png" ] && fail "autoplay left part of its files"
# Four season pictures on a disk with room for the first two: none of them, no temporary.
XDG_CACHE_HOME=$dir/cache "$game" season --size 108x234 --screens "$dir/small" > /dev/null 2> "$dir/err"
status=$?
[ $status = 1 ] || fail "season --screens onto a small disk: exit $status, expected 1"
[ -z "$(ls -A "$dir/small")" ] || fail "season --screens left $(ls "$dir/small" | tr '\n' ' ')"
ls -A "$dir" "$dir/full" | grep -q '\.tmp-' && fail "a temporary file was left"
exit $((failures > 0))
INNER
mkdir -p "$dir/disk/full" "$dir/disk/small" "$dir/disk/cache"
inner=$dir/full-disk.sh
if unshare -rm true 2> /dev/null; then
    unshare -rm bash "$inner" "$game" "$dir/disk"
elif [ "$(id -u)" = 0 ] && unshare -m true 2> /dev/null; then
    unshare -m bash "$inner" "$game" "$dir/disk"
else
    (exit 77)
fi
case $? in
    0) ;;
    77) echo "SKIP: the full-disk cases: no mount namespace here (neither user namespaces nor root)" ;;
    *) failures=$((failures + 1)) ;;
esac

echo "hostile runs: $failures failed"
[ "$failures" = 0 ]
