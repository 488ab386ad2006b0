#!/usr/bin/env bash
# Makes docs/main_window.png, the README's picture of the main window, on a virtual display,
# and docs/check_panel.png, the check panel with the findings of a sample, offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/docs"
SCREENSHOT="$root/docs/main_window.png" bash "$root/scripts/run.sh"

build=${BUILD_DIR:-$root/build}
cmake -S "$root" --preset dev -B "$build" >/dev/null
cmake --build "$build" --target check_panel_screenshot
QT_QPA_PLATFORM=offscreen "$build/bin/check_panel_screenshot" "$root/docs/check_panel.png"
echo "$root/docs/check_panel.png"
