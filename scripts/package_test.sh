#!/usr/bin/env bash
# Builds the Debian package from the install rules, installs it with apt-get (which pulls its
# dependencies), checks the installed program, desktop entry and AppStream data, starts the
# installed program on a virtual display for a screenshot, then purges the package and checks
# that none of its files is left. Needs root (it installs a package); otherwise it skips.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "package test: SKIPPED (installing a package needs root)"
  exit 0
fi
build=${PACKAGE_BUILD_DIR:-$root/build-package}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# A tree of its own, without tests and benchmarks: only what the install rules need is built.
cmake -S "$root" --preset package -B "$build" "${launcher[@]}" >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
echo "package: $deb"
name=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -f "$deb" Depends

fail() { echo "package test: FAILED: $*" >&2; exit 1; }
# Whatever happens below, the package does not stay installed.
trap 'dpkg -s "$name" >/dev/null 2>&1 && apt-get remove --purge -y -qq "$name" >/dev/null 2>&1 || true' EXIT

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L "$name")
libdir=$(dirname "$(echo "$files" | grep '/filter_cfg/sample_viewer.wlx$')")
[ -n "$libdir" ] || fail "the sample plugin is not installed"
! echo "$files" | grep -E 'sv_|gui_|unit_|bench' || fail "test files are installed"

[ "$(filter_cfg --version)" = "filter_cfg $version" ] || fail "filter_cfg --version printed '$(filter_cfg --version)'"
desktop-file-validate /usr/share/applications/io.github.filter_cfg.FilterCfg.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.filter_cfg.FilterCfg.metainfo.xml
gzip -t /usr/share/man/man1/filter_cfg.1.gz 2>/dev/null || fail "no compressed manual page"
zcat /usr/share/man/man1/filter_cfg.1.gz | grep -q '^\.TH FILTER_CFG' || fail "the manual page has no title line"

# The installed program on a copy of the sample, as a user runs it, with the sample plugin.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/filter_cfg-package.XXXXXX")
trap 'rm -rf "$scratch"; dpkg -s "$name" >/dev/null 2>&1 && apt-get remove --purge -y -qq "$name" >/dev/null 2>&1 || true' EXIT
rm -f "$build/installed.png"
mkdir -p "$scratch/config/filter_cfg" "$scratch/run"
chmod 700 "$scratch/run"
cp "/usr/share/doc/filter_cfg/listfilter.ini" "$scratch/listfilter.ini"
printf '[General]\r\nPlugin=%s\r\n' "$libdir/sample_viewer.wlx" > "$scratch/config/filter_cfg/filt_cfg.ini"
stamp="$scratch/stamp"
touch "$stamp"
(cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" \
  FILTER_CFG_SCREENSHOT="$build/installed.png" timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  filter_cfg listfilter.ini)
[ -s "$build/installed.png" ] || fail "no screenshot of the installed program"
echo "screenshot: $build/installed.png"
# Without FILE the installed program edits the user's own listfilter.ini (never one beside
# itself under the prefix): its content becomes the working copy.
printf '[PACKAGE|TEST]\r\nFormat_TXT=cat\t%%fn%%\tText\r\n\r\n' > "$scratch/config/filter_cfg/listfilter.ini"
XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen filter_cfg &
pid=$!
for _ in $(seq 100); do
  cmp -s "$scratch/run/filter_cfg/listfilter.ini" "$scratch/config/filter_cfg/listfilter.ini" && break
  sleep 0.2
done
kill "$pid"; wait "$pid" 2>/dev/null || true
cmp "$scratch/run/filter_cfg/listfilter.ini" "$scratch/config/filter_cfg/listfilter.ini" ||
  fail "without FILE the installed program did not open ~/.config/filter_cfg/listfilter.ini"
written=$(find /usr/bin "$libdir" /usr/share/doc/filter_cfg -newer "$stamp" -print)
[ -z "$written" ] || fail "the program wrote under the install prefix: $written"

apt-get remove --purge -y -qq "$name" >/dev/null
left=$(echo "$files" | while read -r f; do
  [ -e "$f" ] && [ ! -d "$f" ] && echo "$f"
  [ -d "$f" ] && echo "$f" | grep -q filter_cfg && echo "$f"
done || true)
[ -z "$left" ] || fail "left after purge: $left"
echo "package test: OK ($name $version)"
