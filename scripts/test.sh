#!/usr/bin/env bash
# Builds and runs every test: unit and window tests through ctest, once in the plain build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for
# about a minute in all (FUZZ_SECONDS), then the Debian package test (as root). TEST_BUILDS picks the builds ("plain sanitizers" by
# default; both fit CI's budget: the sanitized build takes about 1.8 times the plain one's CPU).
# Exits non-zero on any failure, on any sanitizer report (from a test or from a process a test
# started), and when no test was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"

run_ctest() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error --timeout 300 -j"$(nproc)")
}

for kind in ${TEST_BUILDS:-plain sanitizers}; do
  case "$kind" in
  plain)
    build=${BUILD_DIR:-$root/build}
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFILTER_CFG_SANITIZE=off
    cmake --build "$build"
    run_ctest "$build"
    ;;
  sanitizers)
    build=${SANITIZER_BUILD_DIR:-$root/build-sanitizers}
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DFILTER_CFG_SANITIZE=address+undefined -DFILTER_CFG_BENCH=OFF
    cmake --build "$build"
    # Every sanitizer report goes to a file of its own in $reports, so a report from a process
    # the tool treats as expendable (the plugin host it starts) fails the run as well.
    # - detect_leaks=0: Qt and the font and X libraries keep allocations until exit on purpose;
    #   the leak reports they give are not about our code.
    # - allow_user_segv_handler=1: the plugin guard catches SIGSEGV in a deliberately crashing
    #   test plugin with its own handler, installed only around the guarded call; outside such
    #   a call ASan's handler reports the fault as usual.
    reports="$build/sanitizer-reports"
    rm -rf "$reports"
    mkdir -p "$reports"
    status=0
    ASAN_OPTIONS="detect_leaks=0:allow_user_segv_handler=1:log_path=$reports/asan" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" \
      run_ctest "$build" || status=$?
    found=$(find "$reports" -type f | sort)
    for report in $found; do
      echo "== sanitizer report $report" >&2
      cat "$report" >&2
    done
    [ -z "$found" ] || status=1
    [ "$status" -eq 0 ] || exit "$status"
    ;;
  *)
    echo "unknown build in TEST_BUILDS: $kind" >&2
    exit 1
    ;;
  esac
done
bash "$root/scripts/fuzz.sh"
bash "$root/scripts/package_test.sh"
