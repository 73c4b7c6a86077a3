#!/usr/bin/env bash
# The layering is a fact of the build: with the include path the renderer's room is compiled with, a
# header of the interface (which it may read) is found and a header of the input room (which it may
# not) is not.
#   room_includes.sh CXX -I... (the renderer room's include directories)
set -euo pipefail
cxx=$1
shift
fail() {
    echo "room includes: $*" >&2
    exit 1
}
allowed='#include "platform/ui/interface_extract.h"'
echo "$allowed" | "$cxx" -std=c++20 -fsyntax-only -x c++ "$@" - || fail "the renderer cannot reach the interface extract"
refused='#include "platform/input/input_system.h"'
if output=$(echo "$refused" | "$cxx" -std=c++20 -fsyntax-only -x c++ "$@" - 2>&1); then
    fail "the renderer's room reaches the input system"
fi
echo "$output"
grep -q 'platform/input/input_system.h' <<<"$output" || fail "the refusal does not name the header"
echo "room includes: the renderer reaches the interface and not the input"
