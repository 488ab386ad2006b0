#!/usr/bin/env bash
# Runs the window fuzzer on new seeds for SECONDS (default 120): bash scripts/window_fuzz.sh [SECONDS]
# Prints the number of action sequences and actions it ran; a failing seed prints its shortest
# failing action list, which `build/bin/gui_app_window_fuzz --seeds SEED:1 --trace` replays.
# FILTER_CFG_FUZZ_VIEW_SWITCH_STORES=1 and FILTER_CFG_FUZZ_DELETE_SELECTED=1 switch on the two
# window rules that the fuzzer keeps switchable (see tests/gui/app/window_fuzz.cpp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" --preset dev -B "$build" >/dev/null
cmake --build "$build" --target gui_app_window_fuzz
QT_QPA_PLATFORM=offscreen "$build/bin/gui_app_window_fuzz" --seconds "${1:-120}"
