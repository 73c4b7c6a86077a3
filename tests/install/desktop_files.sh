#!/usr/bin/env bash
# What an install gives the desktop: a desktop entry that validates, the icon at each size as a sound
# PNG of that size, and a manual page that formats without a warning.
#   desktop_files.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "desktop files: $*" >&2
    exit 1
}
"$cmake" --install "$build" --prefix "$work" >/dev/null

entry="$work/share/applications/truckgame.desktop"
out=$(desktop-file-validate "$entry" 2>&1) || fail "$out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx "Icon=truckgame" "$entry" || fail "the desktop entry does not name the icon truckgame"
grep -qx "Exec=truckgame" "$entry" || fail "the desktop entry does not start truckgame"

for size in 48 64 128 256; do
    icon="$work/share/icons/hicolor/${size}x${size}/apps/truckgame.png"
    out=$(pngcheck "$icon" 2>&1) || fail "$out"
    case $out in "OK: $icon (${size}x${size}, 32-bit RGB+alpha"*) ;; *) fail "$out" ;; esac
done

page="$work/share/man/man6/truckgame.6"
out=$(groff -man -ww -z -Tutf8 "$page" 2>&1) || fail "groff: $out"
[ -z "$out" ] || fail "the manual page does not format cleanly: $out"
grep -q "^\.TH TRUCKGAME 6 .*\"truckgame $version\"" "$page" || fail "the manual page does not carry version $version"
# Every option the program's --help lists is on the page, so the page cannot fall behind the program.
missing=
for option in $("$work/bin/truckgame" --help | grep -oE '^ +(-h,)?--[a-z-]+' | sed 's/.*--//'); do
    grep -qF -- "\-\-${option//-/\\-}" "$page" || missing="$missing --$option"
done
[ -z "$missing" ] || fail "the manual page lacks options that --help lists:$missing"

echo "desktop files: ok"
