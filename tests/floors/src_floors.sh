#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The folders of src/ are floors: a folder may include from the folders below it, never from one
# above, so the include graph between them has no circle. Lists each folder's includes from the
# other folders and fails, naming the folders of the circle, when they form one.
# Usage: src_floors.sh [SRC_FOLDER]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/../../src" && pwd)}
cd "$src"
folders=$(find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
[ -n "$folders" ] || { echo "src_floors: no folders in $src" >&2; exit 2; }
edges=$(
  for from in $folders; do
    # A folder's own name on both sides ties it to itself, so a folder that includes from no
    # other folder still takes part.
    echo "$from $from"
    grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/' "$from" --include='*.h' --include='*.cpp' |
      sed -E 's/.*"([A-Za-z0-9_]+)\/$/\1/' | sort -u |
      while read -r to; do
        if [ "$to" != "$from" ] && [ -d "$to" ]; then echo "$from $to"; fi
      done
  done
)
loops=$(mktemp)
trap 'rm -f "$loops"' EXIT
if ! order=$(printf '%s\n' "$edges" | tsort 2>"$loops"); then
  echo "src_floors: the include graph between the folders of src/ has a circle:" >&2
  sed 's/^tsort: /  /' "$loops" >&2
  echo "includes between folders (from -> to):" >&2
  printf '%s\n' "$edges" | awk '$1 != $2 { print "  " $1 " -> " $2 }' >&2
  exit 1
fi
echo "src_floors: no circle; from the top floor down: $(echo $order)"
