#!/usr/bin/env bash
# One recorded case of `coffee-ar grow`: runs it with the case's arguments and compares the
# JSON line with the one recorded in the data file (name | arguments | line).
set -uo pipefail
game=$1
data=$2
case_name=$3
line=$(grep -E "^${case_name} \|" "$data") || { echo "FAIL: no case '$case_name' in $data"; exit 1; }
rest=${line#*| }
args=${rest%% |*}
expected=${rest#*| }
# shellcheck disable=SC2086  # the arguments are words
actual=$("$game" grow $args 2>/dev/null) || { echo "FAIL: coffee-ar grow $args exited with $?"; exit 1; }
if [ "$actual" != "$expected" ]; then
  echo "FAIL: coffee-ar grow $args"
  echo "  recorded: $expected"
  echo "  now:      $actual"
  exit 1
fi
echo "coffee-ar grow $args: as recorded"
