#!/usr/bin/env bash
# Builds BorritTimer (installing what it needs) and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BORRIT_BUILD_DIR:-build}

# Real playback tests need an audio device: a null sink stands in for one.
if command -v pulseaudio >/dev/null && ! pactl info >/dev/null 2>&1; then
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --load=module-null-sink \
    --load=module-native-protocol-unix >/dev/null 2>&1 || echo "test: no PulseAudio; playback tests will skip"
fi

ctest --test-dir "$build" --output-on-failure -j2
