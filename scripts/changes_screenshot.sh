#!/usr/bin/env bash
# Draws docs/changes_view.png (the difference view of Show changes), offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" --preset dev -B "$build" >/dev/null
cmake --build "$build" --target changes_screenshot
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/bin/changes_screenshot" "$root/docs"
echo "$root/docs/changes_view.png"
