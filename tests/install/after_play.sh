#!/usr/bin/env bash
# The README's install step works after the play command alone: every file that `cmake --install`
# takes from the build tree is made by the build that scripts/play.sh runs, and by nothing else.
#   after_play.sh NINJA BUILD_DIR SOURCE_DIR
set -euo pipefail
ninja=$1 build=$2 source=$3

fail() {
    echo "install after play: $*" >&2
    exit 1
}

# The desktop build's targets (play.sh --web builds another tree, which installs nothing).
targets=$(grep -E -- '--preset release' "$source/scripts/play.sh" | grep -oE -- '--target( [a-z_]+)+' |
    sed 's/--target //') ||
    fail "scripts/play.sh builds no named target"
# Every command that building those targets runs, from nothing.
commands=$("$ninja" -C "$build" -t commands $targets) || fail "ninja knows no target $targets"

# The files the install takes from the build tree (the source tree's own files need no build).
installed=$(find "$build" -name cmake_install.cmake -exec grep -h 'file(INSTALL' {} + |
    sed 's/.* FILES //' | grep -oE "\"$build/[^\"]+\"" | tr -d '"' | sort -u || true)
[ -n "$installed" ] || fail "found no built file in the install scripts of $build"
missing=
for file in $installed; do
    relative=${file#"$build/"}
    # Made when the build is configured (the manual page), which play.sh does first.
    if ! "$ninja" -C "$build" -t query "$relative" >/dev/null 2>&1; then
        [ -e "$file" ] || missing="$missing $relative"
        continue
    fi
    # A built file shows in its command's outputs, by its full path or from the build folder.
    grep -qF -- "$file" <<<"$commands" || grep -qE -- "(^| )$relative( |$)" <<<"$commands" ||
        missing="$missing $relative"
done
[ -z "$missing" ] || fail "the install takes files that 'cmake --build --target $targets' does not make:$missing"
echo "install after play: ok ($(wc -w <<<"$installed") built files, all made by --target $targets)"
