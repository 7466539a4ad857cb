#!/usr/bin/env bash
# Installs the Debian packages the build needs (only when one is missing), then configures and
# builds the game, its tests, benchmarks and the content pack into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
packages=(cmake g++ pkg-config libglm-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
  libssl-dev libsdl2-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev libstb-dev
  libfreetype-dev libvorbis-dev libimgui-dev fonts-dejavu-core googletest libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libfmt-dev zlib1g-dev ccache clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
build_type=${GRIMSTRIDE_BUILD_TYPE:-Release}
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE="$build_type" ${GRIMSTRIDE_CMAKE_ARGS:-} >/dev/null
cmake --build "$here/build" -j"$(nproc)"
