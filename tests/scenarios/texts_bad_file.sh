#!/bin/bash
# A copy of the assets whose texts file lacks one language of one label: coffee-ar onboard must
# exit with status 2 and name the file, the JSON path and what was expected, before any frame.
set -u
exe=$1 out=$2 assets=$3
copy=$out/bad-texts-assets
rm -rf "$copy" && mkdir -p "$copy" && cp -r "$assets"/. "$copy"/
python3 - "$copy/texts.json" <<'PY'
import json, sys
path = sys.argv[1]
texts = json.load(open(path, encoding="utf-8"))
texts["texts"]["NoMarkerText"].pop()
json.dump(texts, open(path, "w", encoding="utf-8"), ensure_ascii=False, indent=2)
PY
message=$(COFFEE_ASSETS_DIR=$copy "$exe" onboard 2>&1)
status=$?
rm -rf "$copy"
if [ $status -ne 2 ]; then echo "exit status $status, expected 2: $message"; exit 1; fi
expected="coffee-ar onboard: $copy/texts.json: /texts/NoMarkerText: has 3 texts; expected 4, one per language of /languages"
if [ "$message" != "$expected" ]; then echo "message: $message"; echo "expected: $expected"; exit 1; fi
echo ok
