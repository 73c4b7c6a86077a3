#!/usr/bin/env bash
# Installs what the game needs, builds it, and plays it. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target truckgame
exec build/release/app/truckgame "$@"
