#!/usr/bin/env bash
# The whole test suite: installs what the build needs, then builds and runs every test three times:
# plainly, under AddressSanitizer and UndefinedBehaviorSanitizer, and as clang-built libFuzzer targets
# (which also keeps the game building with clang). The ci presets treat every warning as an error.
# At the end (also after a failure) it prints how long each stage took, in wall-clock seconds and in
# CPU seconds of all its processes, so that a CI log shows where the time goes.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

# Sets cpu_ms to the CPU milliseconds (user and system) of every child process waited for so far: the
# second line of the shell's `times` ("12m3.456s 0m1.234s"). Called in this shell, not in a subshell,
# whose `times` would count only its own children.
times_file=$(mktemp)
to_ms() {
  local minutes=${1%%m*} rest=${1#*m}
  rest=${rest%s}
  echo $(((10#$minutes * 60 + 10#${rest%.*}) * 1000 + 10#${rest#*.}))
}
read_cpu() {
  local shell_user shell_system user system
  times >"$times_file"
  { read -r shell_user shell_system; read -r user system; } <"$times_file"
  cpu_ms=$(($(to_ms "$user") + $(to_ms "$system")))
}

stage_lines=()
stage_name=""
line() { printf '%-18s %6d s wall %7d s CPU' "$1" "$2" $(($3 / 1000)); }
begin() {
  stage_name=$1
  stage_start=$SECONDS
  read_cpu
  stage_cpu=$cpu_ms
  echo "=== $stage_name ==="
}
end() {
  read_cpu
  stage_lines+=("$(line "$stage_name" $((SECONDS - stage_start)) $((cpu_ms - stage_cpu)))")
  stage_name=""
}
summary() {
  local rc=$?
  if [ -n "$stage_name" ]; then
    end
    stage_lines[-1]+="  (failed)"
  fi
  read_cpu
  echo "=== stage times ($jobs cores) ==="
  printf '%s\n' "${stage_lines[@]}"
  line "all" "$SECONDS" "$cpu_ms"
  echo
  rm -f "$times_file"
  exit "$rc"
}
trap summary EXIT

begin "setup"
bash scripts/setup.sh
end

for preset in ci ci-sanitize ci-fuzz; do
  begin "$preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  end
  begin "$preset tests"
  ctest --preset "$preset" -j "$jobs"
  end
done

# The browser build: the same game for WebAssembly (its libraries built once by setup-web.sh), played
# in headless Chromium on a phone-sized touch screen, and the QA bot in it under Node beside the
# desktop build above (docs/web.md).
begin "web deps"
bash scripts/setup-web.sh
end
begin "web build"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target truckgame_site truckgame_node
end
begin "web tests"
(cd tests/web && TRUCKGAME_DESKTOP="$PWD/../../build/ci/app/truckgame" node --test --test-concurrency=1 ./*.test.mjs)
end
