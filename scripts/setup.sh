#!/usr/bin/env bash
# Installs what BorritTimer needs from Debian, then configures and builds it.
# Idempotent: quick when everything is installed and nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libxcb1-dev libxcb-xkb-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-tools
  fonts-material-design-icons-iconfont fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-extra
  xvfb xdotool openbox imagemagick dbus-x11 dbus-daemon wmctrl x11-utils tzdata jq
  pulseaudio pulseaudio-utils libpulse-dev sox libsox-fmt-all
  desktop-file-utils appstream dpkg-dev file help2man
  qt6-wayland weston
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  syncthing curl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build=${BORRIT_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  # A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
# AUTOMOC misses headers that a re-glob adds; a stale stamp makes it look again.
rm -f "$build"/src/app/App_autogen/timestamp
cmake --build "$build" -j2
