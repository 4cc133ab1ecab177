#!/usr/bin/env bash
# Installs every Debian package the project needs (only those missing) and configures a
# build. Safe to run again and again: with everything present it only checks.
#
#   scripts/setup.sh [PRESET]     PRESET defaults to "dev"
set -euo pipefail

preset="${1:-dev}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build, the tests and the benchmarks use. Later features add their
# packages here.
packages=(
    cmake
    ninja-build
    ccache
    g++
    pkg-config
    googletest
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    rapidjson-dev
    libssl-dev
    libpugixml-dev
    libcurl4-openssl-dev
    libcpp-httplib-dev
    libsdl2-dev
    libsdl2-image-dev
    libsdl2-mixer-dev
    libsdl2-ttf-dev
    xvfb
    xauth
    libcairo2-dev
    lame
    fonts-quicksand
    xdg-utils
    xdg-user-dirs
    clang
    clang-tidy
    clang-format
    python3
    desktop-file-utils
    appstream
    dpkg-dev
    file
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    if [[ "$(id -u)" != 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -f "$root/build/$preset/CMakeCache.txt" ]]; then
    cmake --preset "$preset" -S "$root" >/dev/null
fi
