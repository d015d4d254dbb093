#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vantorel, builds it into build/ and runs it.
#   tools/vantorel.sh run    build and start the editor
#   tools/vantorel.sh test   build and run the whole test suite
#   tools/vantorel.sh build  build only
# Missing Debian packages are installed with apt-get (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
packages=(
  cmake g++ make pkg-config
  qtbase5-dev qtmultimedia5-dev
  libassimp-dev assimp-testmodels
  libbenchmark-dev
  zlib1g-dev python3
  libgl-dev libgl1-mesa-dri libglx-mesa0
  xvfb xauth libxtst6
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$jobs"

# Tests that draw with OpenGL need an X display; start a private Xvfb when there is none.
with_display() {
  if [[ -n ${DISPLAY:-} ]]; then
    "$@"
    return
  fi
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' RETURN
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
  DISPLAY=$display "$@"
}

case $mode in
  run)
    [[ -n ${DISPLAY:-} ]] || echo "No display is set: the editor runs under a private Xvfb." >&2
    with_display build/vantorel ;;
  test) with_display ctest --test-dir build --output-on-failure --parallel "$jobs" ;;
  build) ;;
  *) echo "usage: $0 run|test|build" >&2; exit 2 ;;
esac
