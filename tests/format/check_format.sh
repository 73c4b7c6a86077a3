#!/usr/bin/env bash
# Fails, naming each file, when clang-format (with the repository's .clang-format) would change a
# tracked C++ source. Outside a git checkout (an unpacked release) every C++ file of the tree counts.
#   check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
command -v "$clang_format" >/dev/null || { echo "format: no clang-format (scripts/setup.sh installs it)" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#files[@]} -gt 0 ] || { echo "format: no C++ sources found in $PWD" >&2; exit 1; }

existing=()
for file in "${files[@]}"; do
  # A file deleted in the work tree but not yet in git is no longer a source.
  [ -f "$file" ] && existing+=("$file")
done
# One clang-format for all files; each change it would make is a line "FILE:LINE:COL: error: ...".
report=$("$clang_format" --dry-run --Werror "${existing[@]}" 2>&1) && status=0 || status=$?
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  echo "format: $clang_format failed:" >&2
  echo "$report" >&2
  exit 1
fi

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "format: clang-format would change ${#unformatted[@]} file(s); run clang-format -i on:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#existing[@]} C++ files as clang-format leaves them"
