#!/usr/bin/env bash
# An installed game runs wherever its tree is moved: installs into a temporary prefix, moves the whole
# prefix elsewhere, then from there checks the scenes and plays a scenario. Then the data folder alone
# is moved and found through XDG_DATA_DIRS, and with no data anywhere one line says where the game
# looked.
#   relocated_install.sh CMAKE BUILD_DIR SOURCE_DIR SCENARIO
set -euo pipefail
cmake=$1 build=$2 source=$3 scenario=$4

work=$(cd "$(mktemp -d)" && pwd -P)  # the game names its folders with every symlink resolved
trap 'rm -rf "$work"' EXIT
fail() {
    echo "relocated install: $*" >&2
    exit 1
}
# Nothing of the developer's own progress or installed data is read or written.
game() { env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_DATA_DIRS="$work/none" "$@"; }

"$cmake" --install "$build" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/moved"
program="$work/moved/bin/truckgame"
data="$work/moved/share/truckgame"

diff -r "$source/scenes" "$data/scenes" || fail "the installed scenes differ from the checkout's"

out=$(game "$program" --check-scenes) || fail "--check-scenes from the moved tree failed: $out"
[ "$out" = "scenes ok: 5 scenes in $data/scenes" ] || fail "--check-scenes said: $out"

out=$(cd "$work" && game "$program" --headless --scenario "$scenario") ||
    fail "the scenario failed from the moved tree: $out"
case $out in "scenario passed: "*) ;; *) fail "the scenario said: $out" ;; esac

mkdir "$work/xdg"
mv "$data" "$work/xdg/truckgame"
out=$(game env XDG_DATA_DIRS="$work/none:relative:$work/xdg" "$program" --check-scenes) ||
    fail "--check-scenes with the data under XDG_DATA_DIRS failed: $out"
[ "$out" = "scenes ok: 5 scenes in $work/xdg/truckgame/scenes" ] || fail "through XDG_DATA_DIRS it said: $out"

rm -r "$work/xdg"
status=0
out=$(game "$program" --check-scenes 2>&1) || status=$?
[ "$status" = 2 ] || fail "with no data anywhere the exit code was $status, not 2"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "with no data anywhere it said more than one line: $out"
expected="truckgame: the game's data (scenes/build.json) is in none of: $data, $work/none/truckgame;"
case $out in "$expected"*) ;; *) fail "with no data anywhere it said: $out" ;; esac

echo "relocated install: ok"
