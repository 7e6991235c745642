#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config ccache
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libpugixml-dev libspng-dev libsqlite3-dev
          fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev)
# The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
