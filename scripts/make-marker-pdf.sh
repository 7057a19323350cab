#!/usr/bin/env bash
# Makes assets/marker.pdf: the printable marker (assets/ui/marker.svg, 16 cm square) in the
# middle of an A4 page, at its physical size. Needs rsvg-convert (Debian: librsvg2-bin).
# The PDF is committed; run this again after changing the picture.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
page="$(mktemp --suffix=.svg)"
trap 'rm -f "$page"' EXIT
# The marker's drawing, inlined (rsvg-convert does not load pictures from other files).
body="$(sed -e '1,/<svg /d' -e '/<\/svg>/,$d' "$here/assets/ui/marker.svg")"
cat >"$page" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 210 297">
  <rect width="210" height="297" fill="#ffffff"/>
  <g transform="translate(25 50)">
$body
  </g>
  <text x="105" y="232" font-family="DejaVu Sans, sans-serif" font-size="5" text-anchor="middle"
        fill="#333333">Coffee season marker - print at 100 % (actual size): the square is 16 cm wide.</text>
  <text x="105" y="240" font-family="DejaVu Sans, sans-serif" font-size="4" text-anchor="middle"
        fill="#666666">Lay it flat on your table, point the phone at it, and the plant grows right there.</text>
</svg>
SVG
rsvg-convert -f pdf -o "$here/assets/marker.pdf" "$page"
[ -n "${PREVIEW_PNG:-}" ] && rsvg-convert -w 600 -o "$PREVIEW_PNG" "$page"
echo "wrote $here/assets/marker.pdf"
