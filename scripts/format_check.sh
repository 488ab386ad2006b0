#!/usr/bin/env bash
# Checks every C++ source and header under src, tests, bench and plugins against .clang-format
# (clang-format 14) without changing anything. Lists the files that differ and exits non-zero
# when there is one; scripts/format.sh formats them in place.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "format_check: clang-format-14 not found (Debian package clang-format-14)" >&2
  exit 2
fi
# The formatter names each file that differs in its --dry-run findings ("path:line:col: ...").
# Any other failure of the formatter (an unreadable .clang-format, say) is shown and fails too.
status=0
report=$(find src tests bench plugins -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r -n 32 -P 2 "$formatter" --style=file --dry-run 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 0 ]; then
  echo "format_check: $formatter failed:" >&2
  printf '%s\n' "$report" | grep -v 'code should be clang-formatted' | head -20 >&2
  exit 2
fi
differ=$(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$differ" ]; then
  echo "format_check: these files differ from .clang-format (bash scripts/format.sh fixes them):" >&2
  echo "$differ" >&2
  exit 1
fi
echo "format_check: all files formatted"
