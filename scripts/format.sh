#!/usr/bin/env bash
# Formats every C++ source and header under src, tests, bench and plugins in place with
# .clang-format (clang-format 14): the counterpart of scripts/format_check.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "format: clang-format-14 not found (Debian package clang-format-14)" >&2
  exit 2
fi
find src tests bench plugins -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r -n 16 -P 2 "$formatter" --style=file -i
