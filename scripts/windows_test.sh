#!/usr/bin/env bash
# Cross-compiles the targets that need no Qt (file_io, support, config, platform) for 64-bit
# Windows with MinGW-w64 in build-windows/ (WINDOWS_BUILD_DIR) and runs their unit tests under
# Wine through ctest; tests of what Windows does not have (file modes, FIFOs, symbolic links,
# flock) skip themselves there. The Wine prefix is made afresh in a temporary folder, needs no
# display, and is removed with its Wine server at the end. Exits non-zero on a build error, a
# failed test, or when no test was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
bash "$root/scripts/deps.sh"

# Debian's wine64 package keeps its 64-bit loader and server outside PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
for tool in "$wine" "$wineserver"; do
  [ -x "$tool" ] || { echo "missing $tool (package wine64)" >&2; exit 1; }
done

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/filter_cfg-wine.XXXXXX")
export WINEPREFIX
export WINEDEBUG=-all
# Mono and Gecko are not wanted: without these overrides making the prefix asks to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# One Wine server for the whole run, started before the prefix is made, so ctest (which also
# lists the tests of each program through Wine) does not start one per program.
"$wineserver" -p
"$wine" wineboot --init >/dev/null 2>&1 || { echo "Wine could not make its prefix" >&2; exit 1; }

cmake -S "$root" --preset windows -B "$build" >/dev/null
cmake --build "$build"
# Wine now and then fails to start a program at all (the test then "fails" in a hundredth of a
# second with no output; seen once on CI, in a test that passed on every other run). Tests that
# fail are run once more, alone; a test that fails again fails the run, and one that passes the
# second time is named, so a fault of our own that comes and goes is still seen.
cd "$build"
if ! ctest --output-on-failure --no-tests=error --timeout 300 -j"$(nproc)"; then
  echo "windows_test: running the failed tests once more, one at a time" >&2
  ctest --rerun-failed --output-on-failure --timeout 300 -j1
  echo "windows_test: WARNING: tests above failed under Wine once and passed when run again" >&2
fi
