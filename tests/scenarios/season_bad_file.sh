#!/bin/bash
# A copy of the assets whose season file has a mistyped field: coffee-ar season must exit with
# status 2 and name the file, the JSON path and what was expected, before any frame.
set -u
exe=$1 out=$2 assets=$3
copy=$out/bad-season-assets
rm -rf "$copy" && mkdir -p "$copy" && cp -r "$assets"/. "$copy"/
sed -i 's/"gameDurationTotal": 240/"gameDurationTotal": "long"/' "$copy/season.json"
message=$(COFFEE_ASSETS_DIR=$copy "$exe" season 2>&1)
status=$?
rm -rf "$copy"
if [ $status -ne 2 ]; then echo "exit status $status, expected 2: $message"; exit 1; fi
expected="coffee-ar season: $copy/season.json: /Timeline/gameDurationTotal: expected a number, found the string \"long\""
if [ "$message" != "$expected" ]; then echo "message: $message"; echo "expected: $expected"; exit 1; fi
echo ok
