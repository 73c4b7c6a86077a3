#!/usr/bin/env bash
# Without a display, the play command says so, with advice that works, before it sets anything up or
# builds; a run that needs no window (the demo, headless play) goes on to the set-up. Runs a copy of
# scripts/play.sh beside a stand-in set-up script that only records that it ran.
#   play_without_display.sh SOURCE_DIR
set -euo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "play without a display: $*" >&2
    exit 1
}
mkdir "$work/scripts"
cp "$source/scripts/play.sh" "$work/scripts/play.sh"
printf '#!/usr/bin/env bash\necho "setup ran" >&2\nexit 7\n' >"$work/scripts/setup.sh"
play() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER bash "$work/scripts/play.sh" "$@" 2>&1; }

status=0
out=$(play) || status=$?
[ "$status" = 2 ] || fail "with no display the exit code was $status, not 2: $out"
case $out in *"setup ran"*) fail "it set up before saying there is no display: $out" ;; esac
for advice in "there is no display" "bash scripts/play.sh --demo" "--headless --autoplay 1:0" "xvfb-run -a" \
    "SDL_VIDEODRIVER=offscreen"; do
    grep -qF -- "$advice" <<<"$out" || fail "the message does not say \"$advice\": $out"
done
# Headless play alone only sits in the menus: it is no advice.
grep -qE -- '--headless( |$)[^-]' <<<"$out" && fail "the message points to --headless alone: $out"

for args in "--demo" "--headless --autoplay 1:0" "--check-scenes" "--help"; do
    status=0
    # shellcheck disable=SC2086
    out=$(play $args) || status=$?
    [ "$status" = 7 ] && [ "$out" = "setup ran" ] || fail "play.sh $args did not go on to the set-up: $out"
done
status=0
out=$(env SDL_VIDEODRIVER=offscreen bash "$work/scripts/play.sh" 2>&1) || status=$?
[ "$status" = 7 ] || fail "with SDL_VIDEODRIVER=offscreen it did not go on to the set-up: $out"
echo "play without a display: ok"
