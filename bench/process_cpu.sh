#!/usr/bin/env bash
# Whole-process CPU time (user + sys) of BorritTimer over a span, under a
# virtual display with a window manager.
# usage: bench/process_cpu.sh [seconds=30] [WxH=1440x900] [running|stopped]
set -euo pipefail
secs=${1:-30} size=${2:-1440x900} mode=${3:-running}
bin=${BORRIT_BIN:-$(dirname "$0")/../build/bin/BorritTimer}
home=$(mktemp -d)
for n in $(seq 160 220); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { disp=":$n"; break; }; done
Xvfb "$disp" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 & xpid=$!
trap 'kill $apid $wmpid $xpid 2>/dev/null || true; rm -rf "$home"' EXIT
for _ in $(seq 50); do DISPLAY=$disp xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$disp openbox >/dev/null 2>&1 & wmpid=$!
sleep 0.5
mkdir -p "$home/run" && chmod 700 "$home/run"
env DISPLAY=$disp HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb "$bin" >/dev/null 2>&1 & apid=$!
sleep 3
[[ $mode == running ]] && DISPLAY=$disp xdotool key space
sleep 1
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$apid/stat"; }
a=$(cpu); sleep "$secs"; b=$(cpu)
awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$secs" -v m="$mode" -v z="$size" \
  'BEGIN { c = (b - a) / t; printf "%s %s: %.2f s CPU over %d s = %.1f %% of one core\n", m, z, c, s, 100 * c / s }'
