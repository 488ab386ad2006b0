#!/usr/bin/env bash
# Builds the Debian package and its debug symbol package from the install rules, checks them
# with lintian (an error or a warning fails), installs the package with apt-get (which pulls
# its dependencies) and the debug symbols with dpkg, checks the hardening of the installed
# program and plugin, their debug symbols, the desktop entry, the AppStream data (both
# validators) and the manual page, starts the installed program on a virtual display for a
# screenshot, then purges both packages and checks that none of their files is left.
# Needs root (it installs packages); otherwise it skips.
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
# A release build with debug information: the package gets stripped files, the -dbgsym
# package their debug information.
cmake -S "$root" --preset package -B "$build" "${launcher[@]}" >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb "$build"/*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
dbgsym=$(ls "$build"/*.ddeb)
echo "package: $deb"
echo "debug symbols: $dbgsym"
name=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -f "$deb" Depends

fail() { echo "package test: FAILED: $*" >&2; exit 1; }

lintian --fail-on error,warning "$deb" "$dbgsym" || fail "lintian"
[ "$(dpkg-deb -f "$dbgsym" Package)" = "$name-dbgsym" ] || fail "the debug symbols are not in $name-dbgsym"
dpkg-deb -f "$dbgsym" Depends | grep -x "$name (= $version)" >/dev/null ||
  fail "$name-dbgsym does not depend on $name (= $version)"
# Whatever happens below, neither package stays installed.
purge() {
  for p in "$name-dbgsym" "$name"; do
    dpkg -s "$p" >/dev/null 2>&1 && apt-get remove --purge -y -qq "$p" >/dev/null 2>&1 || true
  done
}
trap purge EXIT

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
dpkg -i "$dbgsym" >/dev/null
files=$(dpkg -L "$name" "$name-dbgsym")
libdir=$(dirname "$(echo "$files" | grep '/filter_cfg/sample_viewer.wlx$')")
[ -n "$libdir" ] || fail "the sample plugin is not installed"
! echo "$files" | grep -E 'sv_|gui_|unit_|bench' || fail "test files are installed"

[ "$(filter_cfg --version)" = "filter_cfg $version" ] || fail "filter_cfg --version printed '$(filter_cfg --version)'"
# Every protection of a release build, with two exceptions that hardening-check cannot see
# past. Control flow: Debian 12's C start files carry no control-flow mark, so the linker marks
# no program built on it; that our own code has its endbr64 instructions is checked below.
# Fortify: the plugin's only copies go into a buffer sized at run time, which level 2 leaves
# unchecked, so it shows no fortified call although it is built as the program is.
hardening-check --nocfprotection /usr/bin/filter_cfg || fail "hardening-check"
hardening-check --nocfprotection --nofortify "$libdir/sample_viewer.wlx" || fail "hardening-check"
for binary in /usr/bin/filter_cfg "$libdir/sample_viewer.wlx"; do
  [ "$(objdump -d "$binary" | grep -c endbr64)" -gt 10 ] || fail "$binary is built without -fcf-protection"
done
# Each installed program file is stripped, and the -dbgsym package has installed its debug
# information where debuggers look for it: under its build id.
for binary in /usr/bin/filter_cfg "$libdir/sample_viewer.wlx"; do
  # grep reads to the end (no -q): a reader that stops early would end the writer with SIGPIPE,
  # which pipefail turns into a failure of the pipeline.
  ! readelf -S "$binary" | grep '\.debug_info' >/dev/null || fail "$binary is not stripped"
  id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] || fail "$binary has no build id"
  debug="/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [ -f "$debug" ] || fail "$name-dbgsym has no debug information for $binary (build id $id)"
  readelf -S "$debug" 2>/dev/null | grep '\.debug_info' >/dev/null || fail "$debug holds no debug information"
done
# Debian 12's validator predates the SingleMainWindow key (desktop entry 1.5) and calls it an
# unknown key; every other finding still fails the test.
findings=$(desktop-file-validate /usr/share/applications/io.github.filter_cfg.FilterCfg.desktop 2>&1 |
  grep -v 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format' || true)
[ -z "$findings" ] || fail "desktop entry: $findings"
appstreamcli validate --no-net /usr/share/metainfo/io.github.filter_cfg.FilterCfg.metainfo.xml
appstream-util validate-relax --nonet /usr/share/metainfo/io.github.filter_cfg.FilterCfg.metainfo.xml
gzip -t /usr/share/man/man1/filter_cfg.1.gz 2>/dev/null || fail "no compressed manual page"
zcat /usr/share/man/man1/filter_cfg.1.gz | grep '^\.TH FILTER_CFG' >/dev/null || fail "the manual page has no title line"

# The installed program on a copy of the sample, as a user runs it, with the sample plugin.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/filter_cfg-package.XXXXXX")
trap 'rm -rf "$scratch"; purge' EXIT
rm -f "$build/installed.png"
mkdir -p "$scratch/config/filter_cfg" "$scratch/run"
chmod 700 "$scratch/run"
cp "/usr/share/doc/$name/listfilter.ini" "$scratch/listfilter.ini"
printf '[General]\r\nPlugin=%s\r\n' "$libdir/sample_viewer.wlx" > "$scratch/config/filter_cfg/filt_cfg.ini"
stamp="$scratch/stamp"
touch "$stamp"
(cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" XDG_STATE_HOME="$scratch/state" \
  FILTER_CFG_SCREENSHOT="$build/installed.png" timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  filter_cfg listfilter.ini)
[ -s "$build/installed.png" ] || fail "no screenshot of the installed program"
echo "screenshot: $build/installed.png"
# Without FILE the installed program edits the user's own listfilter.ini (never one beside
# itself under the prefix): its content becomes the working copy.
printf '[PACKAGE|TEST]\r\nFormat_TXT=cat\t%%fn%%\tText\r\n\r\n' > "$scratch/config/filter_cfg/listfilter.ini"
XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" XDG_STATE_HOME="$scratch/state" \
  QT_QPA_PLATFORM=offscreen filter_cfg &
pid=$!
for _ in $(seq 100); do
  cmp -s "$scratch/state/filter_cfg/listfilter.ini" "$scratch/config/filter_cfg/listfilter.ini" && break
  sleep 0.2
done
kill "$pid"; wait "$pid" 2>/dev/null || true
cmp "$scratch/state/filter_cfg/listfilter.ini" "$scratch/config/filter_cfg/listfilter.ini" ||
  fail "without FILE the installed program did not open ~/.config/filter_cfg/listfilter.ini"
written=$(find /usr/bin "$libdir" "/usr/share/doc/$name" -newer "$stamp" -print)
[ -z "$written" ] || fail "the program wrote under the install prefix: $written"

apt-get remove --purge -y -qq "$name-dbgsym" "$name" >/dev/null
left=$(echo "$files" | while read -r f; do
  [ -e "$f" ] && [ ! -d "$f" ] && echo "$f"
  [ -d "$f" ] && echo "$f" | grep -q filter_cfg && echo "$f"
done || true)
[ -z "$left" ] || fail "left after purge: $left"
echo "package test: OK ($name $version)"
