#!/usr/bin/env bash
# Makes docs/main_window@2x.png: the main window drawn at scale factor 2 (a high-resolution
# screen) on a virtual display, to check that no text is clipped and icons stay sharp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/docs"
QT_SCALE_FACTOR=2 SCREENSHOT="$root/docs/main_window@2x.png" bash "$root/scripts/run.sh"
