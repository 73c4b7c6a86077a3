#!/usr/bin/env bash
# The headless program is built on the core alone: the shared libraries it loads include no SDL (window,
# mixer, font), no OpenGL or libepoxy, and no FreeType. The windowed game is looked at too, so that a
# pattern which could never match (a renamed library, an ldd that prints nothing) fails here instead of
# passing by itself.
#   headless_links.sh HEADLESS_BINARY WINDOWED_BINARY
set -euo pipefail
headless=$1 windowed=$2
window_libraries='lib(SDL2|SDL2_mixer|SDL2_ttf|GL|GLX|EGL|OpenGL|epoxy|freetype)[-.]'

fail() {
    echo "headless links: $*" >&2
    exit 1
}
headless_links=$(ldd "$headless") || fail "ldd cannot read $headless"
echo "$headless_links"
if found=$(grep -E "$window_libraries" <<<"$headless_links"); then
    fail "$headless loads window libraries:"$'\n'"$found"
fi
grep -q 'libsqlite3' <<<"$headless_links" || fail "ldd of $headless lists no libsqlite3: it read nothing"
windowed_links=$(ldd "$windowed") || fail "ldd cannot read $windowed"
grep -qE "$window_libraries" <<<"$windowed_links" || fail "the check finds no window library in $windowed either"
echo "headless links: no window, GL, mixer or font library"
