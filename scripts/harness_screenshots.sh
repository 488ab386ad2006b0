#!/usr/bin/env bash
# Draws docs/preview-window.png (a test with the sample plugin's viewer and thumbnails),
# docs/thumbnail-page.png (the thumbnail page with its two examples) and
# docs/thumbnail-page-dark.png (the same under a dark palette), offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" --preset dev -B "$build" >/dev/null
cmake --build "$build" --target harness_screenshots
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/bin/harness_screenshots" "$root/docs"
echo "$root/docs/preview-window.png"
echo "$root/docs/thumbnail-page.png"
echo "$root/docs/thumbnail-page-dark.png"
