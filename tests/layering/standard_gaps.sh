#!/usr/bin/env bash
# The standard library facilities that not every library we build with offers (the browser
# toolchain's libc++ 13; clang 14 over libstdc++ 12) are named in src/platform/compat and
# nowhere else: the rest of the code goes through its helpers. Fails, naming file and line,
# when one comes back elsewhere.
#
#   standard_gaps.sh SOURCE_TREE
#
# Floating-point to_chars/from_chars are told from the integer ones by the variable they write
# or read: its nearest declaration in the fifteen lines before the call says float or double.
set -uo pipefail
cd "$1" || exit 2
mapfile -t files < <(find src tests bench examples fuzz \( -name '*.h' -o -name '*.cpp' \) \
    -not -path 'src/platform/compat/*' -not -path 'tests/platform/compat/*' 2> /dev/null | sort)
[ ${#files[@]} -gt 100 ] || { echo "FAIL: found only ${#files[@]} source files in $1"; exit 1; }

found=0
check() {  # check PATTERN INSTEAD
    local hits
    hits=$(grep -nE -- "$1" "${files[@]}" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
    if [ -n "$hits" ]; then
        echo "$hits"
        echo "  -> use $2"
        found=$((found + $(wc -l <<< "$hits")))
    fi
}
check 'atomic<(std::)?shared_ptr' "platform/Event.h's lock and snapshot, not std::atomic<std::shared_ptr>"
check '#include <coroutine>|std::coroutine_|std::suspend_(always|never)' "platform/compat/Coroutine.h (platform::coro)"
check 'bit_cast' "platform::BitCast (platform/compat/BitCast.h)"
check 'source_location' "platform::SourceLocation (platform/compat/SourceLocation.h)"
check 'chars_format' "platform::FloatText / ParseFloat (platform/compat/FloatText.h)"
check 'string_view[[:space:]]*[({][^,;()]*,[[:space:]]*[A-Za-z_.]*(ptr|end\(\)|last|Last|End)[[:space:]]*[)}]' \
    "platform::TextBetween (platform/compat/StringView.h), not std::string_view(first, last)"

floats=$(awk '
    FNR == 1 { n = 0 }
    { window[FNR % 16] = $0 }
    /^[[:space:]]*\/\// { next }
    match($0, /(to|from)_chars\([^;]*,[[:space:]]*[A-Za-z_][A-Za-z_0-9]*[[:space:]]*[,)]/) {
        call = substr($0, RSTART, RLENGTH)
        sub(/[[:space:]]*[,)]$/, "", call)
        sub(/.*[,[:space:]]/, "", call)
        for (i = FNR; i >= FNR - 15 && i >= 1; i--) {
            line = window[i % 16]
            if (line !~ ("[A-Za-z_0-9:>]+[[:space:]&]+" call "[[:space:]]*[=;,){]")) continue
            if (line ~ ("return[[:space:]]+" call)) continue
            if (line ~ ("(float|double)[[:space:]&]+" call "[[:space:]]*[=;,){]")) {
                print FILENAME ":" FNR ":" $0 "  (" call " is a float)"
            }
            break  # the nearest declaration decides
        }
    }' "${files[@]}")
if [ -n "$floats" ]; then
    echo "$floats"
    echo "  -> use platform::FloatText / ParseFloat (platform/compat/FloatText.h)"
    found=$((found + $(wc -l <<< "$floats")))
fi

if [ "$found" -gt 0 ]; then
    echo "FAIL: $found uses of what not every standard library has, outside src/platform/compat"
    exit 1
fi
echo "${#files[@]} files reach the standard library's gaps only through src/platform/compat"
