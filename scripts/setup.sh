#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Usage: scripts/setup.sh [extra packages...]
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev librecast-dev libimgui-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri
  # platform/window: stb rasterises the UI font and reads and writes images; EGL (Mesa's vendor library comes
  # with it) gives SDL's offscreen driver a GL context with no display, for tests and screenshots.
  libstb-dev libegl1
  # platform/model: glTF 2.0 model files (Debian ships tinygltf as a shared library with its image decoding inside).
  libtinygltf-dev
)
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
