#!/usr/bin/env bash
# The function-length scan on a fixture of every kind of brace it meets: it finds each
# function with its recorded length (data/fixture.expected), and it fails, naming the
# function, when one is over the limit.
#   check_fixture.sh FUNCTION_LENGTHS_EXECUTABLE
set -uo pipefail
tool=$1
data=$(dirname "$0")/data
status=0

found=$("$tool" --print "$data/fixture.cpp" | sed 's#^.*/##')
if ! diff <(echo "$found") "$data/fixture.expected"; then
  echo "FAIL: the functions found differ from data/fixture.expected (< found, > expected)"
  status=1
fi

over=$("$tool" --limit 6 "$data/fixture.cpp")
code=$?
if [ $code -ne 1 ] || ! grep -q "fixture.cpp:55: Widget::Name: 7 lines" <<<"$over" ||
   [ "$(grep -c ' lines$' <<<"$over")" -ne 1 ]; then
  echo "FAIL: --limit 6 should fail (status 1, got $code) naming Widget::Name alone; it said:"
  echo "$over"
  status=1
fi

"$tool" --limit 120 "$data/no-such-file.cpp" >/dev/null 2>&1
code=$?
if [ $code -ne 2 ]; then
  echo "FAIL: a missing file should be bad usage (status 2), got $code"
  status=1
fi
exit $status
