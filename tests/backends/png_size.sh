#!/usr/bin/env bash
# Prints "WIDTH HEIGHT" of a PNG file, read from its header (bytes 16 to 23, big-endian).
set -euo pipefail
read -r -a b <<< "$(od -An -tu1 -j16 -N8 "$1")"
[ ${#b[@]} -eq 8 ] || { echo "not a PNG header: $1" >&2; exit 1; }
echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] )) $(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
