#!/usr/bin/env bash
# Writes the pictures in docs/screenshots/: every scene, every level of both modes and every truck in
# its showroom, drawn by the game itself in its window (a virtual display when there is none).
# Usage: bash scripts/screenshots.sh [--full] [OUTPUT_DIR] [GAME]
#   --full: keep the window's 1280x720 pictures (by default they are halved and cut to 256 colours,
#           light enough to commit)
#   OUTPUT_DIR: where the PNGs go (default docs/screenshots)
#   GAME: the built program (default build/release/app/truckgame; built first when absent)
set -euo pipefail
cd "$(dirname "$0")/.."
full=no
if [ "${1:-}" = --full ]; then
  full=yes
  shift
fi
# Without a display, the same command again inside a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  [ "$full" = yes ] && set -- --full "$@"
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
out=${1:-docs/screenshots}
game=${2:-build/release/app/truckgame}
if [ ! -x "$game" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target truckgame
fi
mkdir -p "$out"
final=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/pictures
mkdir -p "$out"

# One scenario per picture, so that each starts on a fresh store and a fresh game. The level
# pictures are taken a few seconds into the drive, once the engine runs and the camera has settled
# behind the truck.
scenario() { cat >"$work/$1.scn"; }

scenario splash <<SCN
load 0
wait 1
screenshot $out/splash.png
SCN

scenario menu <<SCN
load 1
wait 1
screenshot $out/menu.png
SCN

for i in 0 1; do
  scenario "showroom1-truck$((i + 1))" <<SCN
store score 5000
load 1
step
call MenuManager.MenuFunction "Play"
call MenuManager.MenuFunction "mode1"
$(for _ in $(seq 1 $i); do echo 'press /Canvas/CarSelectionpanel/RightButton'; done)
wait 2
screenshot $out/showroom1-truck$((i + 1)).png
SCN
done

for i in 0 1 2; do
  scenario "showroom2-truck$((i + 1))" <<SCN
store score2 5000
load 1
step
call menumanager2.MenuFunction2 "Play"
call menumanager2.MenuFunction2 "mode2"
$(for _ in $(seq 1 $i); do echo 'press /Canvas/CarSelectionpanel2/RightButton'; done)
wait 2
screenshot $out/showroom2-truck$((i + 1)).png
SCN
done

for level in 0 1 2 3 4 5; do
  scenario "mode1-level$level" <<SCN
store LevelsUnlocked 5
set MenuManager.LevelSelectionNo $level
load 2
step 2
press /Canvas/InstructionPanal/SkipButton
press /Canvas/HUD/EngineStartButtonOFF
autodrive /Levels/Level$level/CP1 3
wait 1
screenshot $out/mode1-level$level.png
SCN
  scenario "mode2-level$level" <<SCN
store LevelsUnlocked2 5
set menumanager2.LevelSelectionNo2 $level
load 4
step 2
press /Canvas/InstructionPanal2/SkipButton
press /Canvas/HUD/pickOKButton
press /Canvas/HUD/EngineStartButtonOFF
autodrive /Levels/Level$level/CP1 3
wait 1
screenshot $out/mode2-level$level.png
SCN
done

scenario city <<SCN
load 3
step 2
wait 1
drive 1 0 2
drive 0 0 1
screenshot $out/city.png
SCN

run() {
  local failed=0
  for file in "$work"/*.scn; do
    if ! "$game" --scenario "$file" >"$file.log" 2>&1; then
      echo "screenshots: $(basename "$file" .scn) failed:" >&2
      tail -5 "$file.log" >&2
      failed=1
    fi
  done
  return $failed
}

status=0
run || status=1
for picture in "$out"/*.png; do
  if [ "$full" = yes ]; then
    cp "$picture" "$final/"
  else
    python3 scripts/shrink_png.py "$picture" "$final/$(basename "$picture")"
  fi
done
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $final"
exit $status
