#!/usr/bin/env bash
# Every test name of the suite is stable from run to run and short enough to read: no printed
# parameter values (raw bytes, pointers), and each parameterised case named by its suite's generator
# rather than by a bare index.
#   test_names.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1 build=$2

names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "test names: ctest lists no tests in $build" >&2; exit 1; }
bad=$(grep -E '#|GetParam|[0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2}|^.{121,}$' <<<"$names" || true)
# A Google Test case of a parameterised suite is Prefix/Suite.Test/Name.
unnamed=$(grep -E '^[A-Za-z0-9_]+/[A-Za-z0-9_]+\.[A-Za-z0-9_]+/[0-9]+$' <<<"$names" || true)
if [ -n "$bad$unnamed" ]; then
    echo "test names: these are not stable, short names:" >&2
    printf '%s\n' $bad $unnamed | head -20 >&2
    exit 1
fi
echo "test names: ok ($(wc -l <<<"$names") tests)"
