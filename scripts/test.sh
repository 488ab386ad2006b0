#!/usr/bin/env bash
# Checks the formatting of the sources (scripts/format_check.sh), builds with warnings as
# errors and runs every test: unit and window tests through ctest, then the fuzz targets
# for about a minute in all (FUZZ_SECONDS), then the Debian package test (as root). Exits non-zero
# on any failure, and when no test was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/format_check.sh"
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFILTER_CFG_WERROR=ON
cmake --build "$build"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error --timeout 300 -j"$(nproc)")
bash "$root/scripts/fuzz.sh"
bash "$root/scripts/package_test.sh"
