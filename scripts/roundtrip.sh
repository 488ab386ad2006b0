#!/usr/bin/env bash
# Runs the window round-trip property test over a longer series of seeds than the test command
# does: bash scripts/roundtrip.sh [first seed] [count]  (default 1000 and 200).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" --preset dev -B "$build" >/dev/null
cmake --build "$build" --target gui_app_tfrm_roundtrip_test
FILTER_CFG_ROUNDTRIP_SEEDS="${1:-1000}:${2:-200}" QT_QPA_PLATFORM=offscreen \
  "$build/bin/gui_app_tfrm_roundtrip_test"
