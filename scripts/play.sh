#!/usr/bin/env bash
# Installs what the game needs, builds it, and plays it. Arguments go to the game (see --help).
# --web [PORT]: builds the browser version and serves it on 127.0.0.1 (port 8080 unless given).
set -euo pipefail
cd "$(dirname "$0")/.."

# --web: the browser build instead, served on this machine for a browser to play (docs/web.md).
if [ "${1:-}" = --web ]; then
  shift
  port=${1:-8080}
  bash scripts/setup-web.sh
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" --target truckgame_site
  echo "play: the web folder is build/web/site/; open the address below in a browser (Ctrl-C stops serving)"
  exec python3 web/serve.py build/web/site "$port"
fi

# The window needs a display. Without one, say so now rather than after minutes of set-up and build,
# unless the run asked for needs no window.
needs_window=yes
for arg in "$@"; do
  case $arg in
    --headless | --demo | --check-scenes | --rebuild-paths | --help | -h | --version) needs_window=no ;;
  esac
done
if [ "$needs_window" = yes ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'TEXT'
play: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window cannot open.
Without a display:
  bash scripts/play.sh --demo                      watch the autopilot drive level 0 of mode 1 to the finish
  bash scripts/play.sh --headless --autoplay 1:0   let the QA bot play a level, step by step
  xvfb-run -a bash scripts/play.sh                 play in a virtual display (SDL_VIDEODRIVER=offscreen also works)
TEXT
  exit 2
fi

bash scripts/setup.sh
cmake --preset release >/dev/null
# The game's target also builds what its install takes (the icons), so the README's install step
# works after this alone.
cmake --build --preset release -j "$(nproc)" --target truckgame
exec build/release/app/truckgame "$@"
