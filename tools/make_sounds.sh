#!/usr/bin/env bash
# Regenerates assets/sounds/: the built-in ambient sounds (FLAC), the
# end-of-period chime (AAC in MP4) and manifest.json. Deterministic: running it
# again gives the same bytes. Needs sox and gst-launch-1.0 with avenc_aac
# (gstreamer1.0-tools, gstreamer1.0-libav).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BORRIT_BUILD_DIR:-build}
out=assets/sounds

[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target generate_sounds -j2 >/dev/null
gen=$(find "$build" -type f -name generate_sounds -perm -u+x | head -n1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$work"

mkdir -p "$out"
rm -f "$out"/*.flac "$out"/notification.m4a
for wav in "$work"/*.wav; do
  name=$(basename "$wav" .wav)
  [ "$name" = notification ] && continue
  sox "$wav" -C 8 "$out/$name.flac"
done
gst-launch-1.0 -q filesrc location="$work/notification.wav" ! wavparse ! audioconvert \
  ! avenc_aac bitrate=128000 ! mp4mux ! filesink location="$out/notification.m4a"
"$gen" --fix-mp4 "$out/notification.m4a"
cp "$work/manifest.json" "$out/manifest.json"
ls -l "$out"
