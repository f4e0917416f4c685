#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and the demo need.
# Only missing packages are installed; nothing is downloaded outside apt.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libqt6svg6 libqt6charts6 libqt6network6 qt6-qpa-plugins
  libgl-dev libxkbcommon-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  fonts-liberation2
  poppler-utils
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils shared-mime-info
  pybind11-dev python3-dev python3-numpy python3-pytest python3-scipy python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
