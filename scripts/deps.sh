#!/usr/bin/env bash
# Installs, with apt-get, every Debian 12 package the build, the tests and the demo need
# and that is not installed yet (the package test needs lintian, hardening-check from
# devscripts and appstream-util; the translations need Qt's linguist tools, lupdate and lrelease,
# and Qt's own translations). Needs root when something is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang-14 clang-format-14 libclang-rt-14-dev qt6-base-dev qt6-qpa-plugins
      libgl-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core
      adwaita-icon-theme desktop-file-utils appstream g++-mingw-w64-x86-64-posix googletest wine64
      lintian devscripts appstream-util qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
