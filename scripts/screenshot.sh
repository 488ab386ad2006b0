#!/usr/bin/env bash
# Makes docs/main_window.png, the README's picture of the main window, on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/docs"
SCREENSHOT="$root/docs/main_window.png" bash "$root/scripts/run.sh"
