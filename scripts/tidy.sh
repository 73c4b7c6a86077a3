#!/usr/bin/env bash
# clang-tidy (the repository's .clang-tidy) over every C++ file the release build compiles; fails when
# it has anything to say. Not part of scripts/test.sh: the static analyzer takes about 40 minutes of
# CPU over the whole tree, more than the test command may spend on a two-core machine.
#   bash scripts/tidy.sh [FILE...]    (only those files, when given)
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-tidy >/dev/null || { echo "tidy: no clang-tidy (scripts/setup.sh installs it)" >&2; exit 1; }
# The release tree's compile commands (g++'s flags; clang is told to let those it does not know pass).
if [ ! -f build/release/compile_commands.json ]; then
  bash scripts/setup.sh
  cmake --preset release >/dev/null
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(python3 -c 'import json; [print(e["file"]) for e in json.load(open("build/release/compile_commands.json"))]' |
    grep -v "/build/" | sort -u)
fi
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet --extra-arg=-Wno-unknown-warning-option
echo "tidy: ${#files[@]} files, nothing to say"
