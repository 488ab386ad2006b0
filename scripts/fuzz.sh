#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for FUZZ_SECONDS in all (default 60),
# shared evenly. Exits non-zero when a target finds a crash or a broken property; the input
# that did it is kept under the fuzz build folder and the end of the report is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
total=${FUZZ_SECONDS:-60}
cmake -S "$root" --preset fuzz -B "$build" >/dev/null
cmake --build "$build"
shopt -s nullglob
fuzzers=("$build"/bin/fuzz_*)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzz targets were built" >&2
  exit 1
fi
seconds=$(( total / ${#fuzzers[@]} ))
[ "$seconds" -ge 1 ] || seconds=1
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  # The corpus grows in the build folder, so a clean clone starts from nothing and a rerun
  # starts from what earlier runs found.
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/$name.log"
  mkdir -p "$corpus" "$artifacts"
  # A target's dictionary of tokens and its folder of seed inputs (read along with the corpus,
  # never written to), when it has them, sit beside its source.
  extra=()
  sources=("$root"/tests/fuzz/*/"$name".cpp)
  if [ ${#sources[@]} -gt 0 ]; then
    dir=$(dirname "${sources[0]}")
    [ -f "$dir/$name.dict" ] && extra+=(-dict="$dir/$name.dict")
  fi
  echo "== $name for ${seconds}s"
  seeds=()
  [ ${#sources[@]} -gt 0 ] && [ -d "$dir/seeds" ] && seeds=("$dir/seeds")
  if ! "$fuzzer" "${extra[@]}" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "== $name FAILED; input kept in $artifacts, full log in $log" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|Done )' "$log" || tail -n 2 "$log"
done
