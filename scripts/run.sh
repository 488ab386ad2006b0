#!/usr/bin/env bash
# Installs what is missing, builds, and starts filter_cfg on a scratch copy of
# examples/listfilter.ini with the sample viewer plugin as its module, so the demo never
# changes the repository. Without a display (or with SCREENSHOT=<png> set) it runs the tool
# on a virtual display, saves a screenshot of the main window, prints its path and ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build=${RUN_BUILD_DIR:-$root/build-run}
cmake -S "$root" --preset run -B "$build" >/dev/null
cmake --build "$build"

# The program keeps its settings file beside itself, so the scratch folder gets its own copy
# of the program and a settings file naming the sample plugin.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/filter_cfg-demo.XXXXXX")
cp "$build/bin/filter_cfg" "$scratch/"
cp "$root/examples/listfilter.ini" "$scratch/"
plugin="$build/bin/sample_viewer.wlx"
printf '[General]\r\nPlugin=%s\r\n' "$plugin" > "$scratch/filt_cfg.ini"
echo "Scratch folder: $scratch"

if [ -n "${SCREENSHOT:-}" ] || { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; then
  shot=${SCREENSHOT:-$scratch/filter_cfg.png}
  FILTER_CFG_SCREENSHOT="$shot" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$scratch/filter_cfg" "$scratch/listfilter.ini"
  echo "Screenshot of the main window: $shot"
else
  exec "$scratch/filter_cfg" "$scratch/listfilter.ini"
fi
