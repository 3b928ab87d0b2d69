#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the window and the contact sheet need.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libbullet-dev nlohmann-json3-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev libpng-dev libopenal-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xauth
  clang libclang-rt-14-dev
  python3-pil
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
