#!/usr/bin/env bash
# The whole test suite: installs what the build needs, then builds and runs every test three times:
# plainly, under AddressSanitizer and UndefinedBehaviorSanitizer, and as clang-built libFuzzer targets
# (which also keeps the game building with clang). The ci presets treat every warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

for preset in ci ci-sanitize ci-fuzz; do
  echo "=== $preset build ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests ==="
  ctest --preset "$preset" -j "$jobs"
done

# The browser build: the same game for WebAssembly (its libraries built once by setup-web.sh), played
# in headless Chromium on a phone-sized touch screen, and the QA bot in it under Node beside the
# desktop build above (docs/web.md).
echo "=== web build ==="
bash scripts/setup-web.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target truckgame_site truckgame_node
echo "=== web tests ==="
(cd tests/web && TRUCKGAME_DESKTOP="$PWD/../../build/ci/app/truckgame" node --test --test-concurrency=1 ./*.test.mjs)
