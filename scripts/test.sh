#!/usr/bin/env bash
# Checks the formatting of the sources (scripts/format_check.sh), then builds with warnings as
# errors and runs every test: unit and window tests through ctest, in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for about a minute in
# all (FUZZ_SECONDS), then the unit tests of the Windows cross build under Wine
# (scripts/windows_test.sh), then the Debian package test (as root).
# TEST_BUILDS picks the ctest builds: "sanitizers" by default (one build keeps CI within its
# time on two cores; the sanitized build runs every test the plain one would), "plain", or both.
# Each build is configured through its preset in CMakePresets.json; the sanitized one compiles
# the benchmarks too, without running them.
# Exits non-zero on any failure, on any sanitizer report (from a test or from a process a test
# started), and when no test was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/format_check.sh"

run_ctest() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error --timeout 300 -j"$(nproc)")
}

for kind in ${TEST_BUILDS:-sanitizers}; do
  case "$kind" in
  plain)
    build=${BUILD_DIR:-$root/build}
    cmake -S "$root" --preset plain -B "$build"
    cmake --build "$build"
    run_ctest "$build"
    ;;
  sanitizers)
    build=${SANITIZER_BUILD_DIR:-$root/build-sanitizers}
    # The benchmarks are compiled here and never run, so one that no longer builds fails CI.
    cmake -S "$root" --preset sanitizers -B "$build"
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
bash "$root/scripts/windows_test.sh"
bash "$root/scripts/package_test.sh"
