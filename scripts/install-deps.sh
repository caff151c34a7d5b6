#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again: quiet when all are present.
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev
  librecast-dev nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
