#!/usr/bin/env bash
# The README's layout table names every folder of the checkout, and its docs row every page of docs/,
# so that a folder or a page added later cannot go unlisted.
#   readme_layout.sh SOURCE_DIR
set -euo pipefail
source=$1

readme="$source/README.md"
table=$(sed -n '/^## Layout/,/^## /p' "$readme")
[ -n "$table" ] || { echo "readme layout: README.md has no Layout section" >&2; exit 1; }
missing=
for folder in "$source"/*/; do
    name=$(basename "$folder")
    case $name in build | build-* | node_modules) continue ;; esac  # made by a build, not part of the tree
    grep -qF "\`$name/\`" <<<"$table" || missing="$missing $name/"
done
docs_row=$(grep -F '| `docs/` |' <<<"$table" || true)
for page in "$source"/docs/*.md; do
    name=$(basename "$page")
    grep -qF "\`$name\`" <<<"$docs_row" || missing="$missing docs/$name"
done
if [ -n "$missing" ]; then
    echo "readme layout: the README's layout table does not name:$missing" >&2
    exit 1
fi
echo "readme layout: ok"
