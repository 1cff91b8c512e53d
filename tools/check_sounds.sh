#!/usr/bin/env bash
# Prints, for each sound in assets/sounds/, its level (RMS, peak), whether it
# clips, and what happens across the loop seam: the level of the last and first
# second, and the sample step from the last sample to the first against the
# RMS and the largest of all steps between neighbouring samples.
set -euo pipefail
cd "$(dirname "$0")/../assets/sounds"
printf '%-16s %8s %8s %8s %8s %8s %10s %10s %10s\n' sound "RMS dB" "peak dB" clipped "end dB" "start dB" "seam step" "RMS step" "max step"
for f in *.flac notification.m4a; do
  [ -e "$f" ] || continue
  name=${f%.*}
  src=$f
  if [ "${f##*.}" = m4a ]; then # sox reads no AAC: decode it first
    src=$(mktemp --suffix=.wav)
    gst-launch-1.0 -q filesrc location="$f" ! decodebin ! audioconvert ! wavenc ! filesink location="$src"
  fi
  stats=$(sox -V1 "$src" -n stats 2>&1)
  rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")
  peak=$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")
  clip=$(sox -V1 "$src" -n stat 2>&1 | awk '/Maximum amplitude/ {mx=$3} /Minimum amplitude/ {mn=$3} END {print (mx >= 0.9999 || mn <= -0.9999) ? "yes" : "no"}')
  len=$(soxi -V1 -D "$src")
  endDb=$(sox -V1 "$src" -n trim "$(awk -v l="$len" 'BEGIN {print l - 1}')" stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  startDb=$(sox -V1 "$src" -n trim 0 1 stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  steps=$(sox -V1 "$src" -t dat - | awk '
    /^;/ {next}
    { n++; for (c = 2; c <= NF; c++) { v = $c; if (n == 1) first[c] = v; else { d = v - prev[c]; if (d < 0) d = -d; if (d > mx) mx = d; sq += d * d; m++ } prev[c] = v } }
    END { for (c in first) { d = prev[c] - first[c]; if (d < 0) d = -d; if (d > seam) seam = d } printf "%.4f %.4f %.4f", seam, sqrt(sq / m), mx }')
  printf '%-16s %8s %8s %8s %8s %8s %10s %10s %10s\n' "$name" "$rms" "$peak" "$clip" "$endDb" "$startDb" $steps
  [ "$src" = "$f" ] || rm -f "$src"
done
