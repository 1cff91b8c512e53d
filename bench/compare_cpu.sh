#!/usr/bin/env bash
# What BorritTimer costs while it stays open, side by side with a build of
# other code ("before") and with gnome-pomodoro when that is installed, all
# measured in one session so that the figures can be compared.
#
# Each measurement starts a fresh virtual display (Xvfb, 1920x1080) with a
# window manager, starts one program in one state, lets it settle, and then
# counts over SECONDS: the program's CPU time (user + sys, all threads), the
# X server's CPU time (every pixel pushed costs the server too), the
# wake-ups of the program's main thread (context switches), and the frames and
# pixels it pushes to the server (bench/xframes.c). Those counts depend far
# less on how busy the machine is than CPU time; on a machine too busy to keep
# up, fewer frames are drawn. RSS and PSS come from smaps_rollup at the end.
# The first frame is the time from just before the program is executed to the
# first pixels it draws into a top-level window of its own
# (bench/xframes.c --first), the same for every program; it needs a machine
# otherwise idle to mean much. The programs take turns within each run, in alternating order, and
# the table shows the median of RUNS runs, so a busy spell on a shared machine
# falls on all of them alike.
#
# States: running (full screen, a focus period counting down), stopped (full
# screen, idle), sound (running with the ambient sound "rain" playing into a
# PulseAudio null sink), window (running in an 800x600 window), and with
# motion reduced (the Animations setting stored as Off in the profile: no
# blinks, no idle wiggle): calm (running) and calm-stopped. The calm states
# are BorritTimer's own; the peer and the bare Qt program skip them.
#
# usage: bench/compare_cpu.sh [-n RUNS=6] [-s SECONDS=60] [-b BEFORE_DIR]
#                             [-a AFTER_DIR=build/bin] [-t "running stopped sound window"]
#                             [-o RESULTS_FILE] [-P] [-F FLOOR_BIN] [-R]
#   BEFORE_DIR/AFTER_DIR hold BorritTimer, libApp.so and libBorritSounds.so (the
#   built-in ambient loops; older builds have none). Without -b only the
#   current build (and the peer) is measured. The peer is skipped when
#   gnome-pomodoro is absent (apt-get install gnome-shell-pomodoro) or with -P.
#   FLOOR_BIN is bench/floor_frames (built with -DBORRIT_BUILD_BENCH=ON): the
#   same frames drawn by a bare Qt Widgets program, shown as program "floor",
#   the least that Qt and the X server ask for them on this machine. Taken
#   from AFTER_DIR when it is there.
#   -R adds the states calm and calm-stopped to those measured.
# Needs: xvfb openbox xdotool wmctrl dbus-daemon; pulseaudio for the sound state.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=6 secs=60 before="" after="$here/../build/bin" states="running stopped sound window" results="" peer=1 floor=""
calm=0
while getopts "n:s:b:a:t:o:PF:R" opt; do
  case $opt in
    n) runs=$OPTARG;; s) secs=$OPTARG;; b) before=$OPTARG;; a) after=$OPTARG;;
    t) states=$OPTARG;; o) results=$OPTARG;; P) peer=0;; F) floor=$OPTARG;; R) calm=1;;
    *) sed -n '2,40p' "$0"; exit 2;;
  esac
done
(( calm )) && states="$states calm calm-stopped"
[[ -n "$results" ]] || results=$(mktemp /tmp/compare_cpu.XXXXXX)
: >"$results"
for tool in Xvfb openbox xdotool wmctrl dbus-daemon; do
  command -v $tool >/dev/null || { echo "compare_cpu: $tool missing" >&2; exit 2; }
done

programs=()
[[ -n "$before" ]] && programs+=(before)
programs+=(after)
[[ -z "$floor" && -x "$after/floor_frames" ]] && floor=$after/floor_frames
[[ -n "$floor" ]] && programs+=(floor)
if (( peer )); then
  command -v gnome-pomodoro >/dev/null && programs+=(peer) || echo "compare_cpu: gnome-pomodoro not installed, peer skipped" >&2
fi

if [[ " $states " == *" sound "* ]]; then
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio -n --daemonize=yes --exit-idle-time=-1 --load=module-null-sink \
      --load=module-native-protocol-unix >/dev/null 2>&1 || true
    sleep 1
  fi
  pulse=$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')
  [[ -n "$pulse" ]] || echo "compare_cpu: no PulseAudio; the sound state plays nothing" >&2
fi

# Frames and pixels pushed to the X server, and the first frame after
# launch, when libxdamage-dev is installed.
xframes=""
tools=$(mktemp -d)
if cc -O2 -o "$tools/xframes" "$here/xframes.c" -lX11 -lXdamage 2>/dev/null; then
  xframes=$tools/xframes
else
  echo "compare_cpu: no frame counts and no first frame (apt-get install libxdamage-dev)" >&2
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$1/task/$1/status"; }
smaps() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/smaps_rollup"; }

# The program's visible window, once it is there (a loaded machine can take
# several seconds to start it).
window_of() {
  local i w
  for i in $(seq 120); do
    w=$(DISPLAY=$1 xdotool search --onlyvisible --pid "$2" 2>/dev/null | head -n 1)
    [[ -n "$w" ]] && { echo "$w"; return; }
    sleep 0.5
  done
  echo "compare_cpu: no window from pid $2" >&2
}

pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  pids=()
}
trap 'cleanup; rm -rf "${work:-}" "$tools"' EXIT

free_display() {
  local n
  for n in $(seq 160 260); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { echo ":$n"; return; }
  done
}

# A profile as after a day's first start: language chosen, built-in sounds
# installed, so that every measurement sees an ordinary start.
prepare_profile() {
  local prog=$1 dir=$2 home=$tools/profile-$1 disp
  mkdir -p "$home/run" "$home/.config/BorritTimer" && chmod 700 "$home/run"
  printf '{"version":1,"values":{"isFirstLaunch":["b",false],"locale":["s","en"]}}\n' \
    >"$home/.config/BorritTimer/preferences.json"
  disp=$(free_display)
  Xvfb "$disp" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 100); do DISPLAY=$disp xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  env DISPLAY=$disp HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb "$dir/BorritTimer" >/dev/null 2>&1 &
  local apid=$!
  for _ in $(seq 120); do
    grep -q soundHash_wind "$home/.config/BorritTimer/preferences.json" 2>/dev/null && break
    sleep 0.5
  done
  sleep 2
  kill -TERM $apid; wait $apid 2>/dev/null || true
  cleanup
  grep -q soundHash_ "$home/.config/BorritTimer/preferences.json" ||
    echo "compare_cpu: $prog did not install its sounds" >&2
}

# One measurement: prints "program state app% x% wakeups/s rss_kb pss_kb
# first_frame_ms frames/s pixels/s".
measure() {
  local prog=$1 state=$2 disp
  disp=$(free_display)
  work=$(mktemp -d)
  if [[ $prog == peer || $prog == floor ]]; then
    mkdir -p "$work/run" && chmod 700 "$work/run"
  else
    cp -a "$tools/profile-$prog/." "$work/"
    [[ $state == sound ]] && sed -i 's/"values":{/"values":{"selectedSoundId":["s","rain"],/' \
      "$work/.config/BorritTimer/preferences.json"
    # Motion reduced by the program's own setting, whatever the desktop says
    # (an older build without the setting ignores the key).
    [[ $state == calm* ]] && sed -i 's/"values":{/"values":{"animations":["s","off"],/' \
      "$work/.config/BorritTimer/preferences.json"
  fi

  Xvfb "$disp" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & local xpid=$!
  pids+=($xpid)
  for _ in $(seq 100); do DISPLAY=$disp xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$disp openbox >/dev/null 2>&1 & pids+=($!)
  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile | head -n 2 | tr '\n' ' ')
  local busaddr buspid
  busaddr=$(echo "$bus" | awk '{print $1}') buspid=$(echo "$bus" | awk '{print $2}')
  sleep 0.5
  local envs=(DISPLAY=$disp HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share
              XDG_CACHE_HOME=$work/.cache XDG_RUNTIME_DIR=$work/run DBUS_SESSION_BUS_ADDRESS=$busaddr
              LANG=C.UTF-8 LANGUAGE=en)
  [[ -n "${pulse:-}" ]] && envs+=(PULSE_SERVER=$pulse)
  # Watching for the program's first window from before it is executed.
  local ffout=$work/firstframe ffpid=""
  if [[ -n "$xframes" ]]; then
    DISPLAY=$disp "$xframes" --first 120 >"$ffout" 2>/dev/null & ffpid=$!
    pids+=($ffpid)
    for _ in $(seq 100); do grep -q '^ready' "$ffout" 2>/dev/null && break; sleep 0.05; done
  fi
  local apid launched=${EPOCHREALTIME/,/.}
  case $prog in
    before|after)
      local dir=$tools/$prog
      env "${envs[@]}" QT_QPA_PLATFORM=xcb "$dir/BorritTimer" >/dev/null 2>&1 & apid=$!
      pids+=($apid)
      window_of "$disp" "$apid" >/dev/null
      sleep 2
      case $state in
        window) DISPLAY=$disp xdotool key f; sleep 1; DISPLAY=$disp xdotool key space;;
        stopped|calm-stopped) ;;
        *) DISPLAY=$disp xdotool key space;;
      esac
      ;;
    floor)
      local flags=()
      [[ $state == stopped ]] && flags=(--stopped)
      [[ $state == window ]] && flags=(--window)
      env "${envs[@]}" QT_QPA_PLATFORM=xcb "$floor" "${flags[@]}" >/dev/null 2>&1 & apid=$!
      pids+=($apid)
      window_of "$disp" "$apid" >/dev/null
      ;;
    peer)
      env "${envs[@]}" GSETTINGS_BACKEND=memory gnome-pomodoro >/dev/null 2>&1 & apid=$!
      pids+=($apid)
      local win
      win=$(window_of "$disp" "$apid")
      sleep 2
      case $state in
        window) DISPLAY=$disp xdotool windowsize "$win" 800 600;;
        *) DISPLAY=$disp wmctrl -i -r "$win" -b add,fullscreen;;
      esac
      [[ $state != stopped ]] && env "${envs[@]}" GSETTINGS_BACKEND=memory gnome-pomodoro --start >/dev/null 2>&1
      ;;
  esac
  sleep 4
  local a x w b y v win frames="- -" fout=$work/frames fpid=""
  win=$(window_of "$disp" "$apid")
  if [[ -n "$xframes" && -n "$win" ]]; then
    DISPLAY=$disp "$xframes" "$win" "$secs" >"$fout" 2>/dev/null & fpid=$!
  fi
  a=$(cpu_ticks $apid) x=$(cpu_ticks $xpid) w=$(switches $apid)
  sleep "$secs"
  b=$(cpu_ticks $apid) y=$(cpu_ticks $xpid) v=$(switches $apid)
  if [[ -n "$fpid" ]]; then
    wait "$fpid" 2>/dev/null || true
    frames=$(cat "$fout" 2>/dev/null || echo "- -")
  fi
  local rss pss first=-
  rss=$(smaps $apid Rss) pss=$(smaps $apid Pss)
  if [[ -n "$ffpid" ]]; then
    first=$(awk -v p="$apid" -v t="$launched" '$1 == p {printf "%.0f", ($2 - t) * 1000; exit}' "$ffout")
    [[ -n "$first" ]] || { echo "compare_cpu: no first frame seen from $prog" >&2; first=-; }
  fi
  kill "$buspid" 2>/dev/null || true
  cleanup
  rm -rf "$work"
  awk -v p="$prog" -v s="$state" -v a="$a" -v b="$b" -v x="$x" -v y="$y" -v w="$w" -v v="$v" \
      -v t="$ticks" -v d="$secs" -v r="$rss" -v q="$pss" -v f="$first" \
    'BEGIN { printf "%s %s %.3f %.3f %.1f %d %d %s ", p, s, 100 * (b - a) / t / d, 100 * (y - x) / t / d, (v - w) / d, r, q, f }'
  echo "$frames"
}

# Fresh copies of both builds: how much of a library shows as resident depends
# on how its file sits in the page cache (huge pages map 2 MB at a time), so
# both start from the same state.
for prog in before after; do
  src=$after
  [[ $prog == before ]] && src=$before
  [[ -n "$src" ]] || continue
  mkdir -p "$tools/$prog" && cp "$src/BorritTimer" "$src/libApp.so" "$tools/$prog/"
  # The module with the ambient loops, in builds that have one.
  if [[ -f "$src/libBorritSounds.so" ]]; then cp "$src/libBorritSounds.so" "$tools/$prog/"; fi
  prepare_profile $prog "$tools/$prog"
done
echo "compare_cpu: $runs runs of ${secs}s; programs: ${programs[*]}; states: $states; raw figures in $results" >&2
for run in $(seq "$runs"); do
  order=("${programs[@]}")
  if (( run % 2 == 0 )); then
    order=(); for ((i = ${#programs[@]} - 1; i >= 0; --i)); do order+=("${programs[i]}"); done
  fi
  for state in $states; do
    for prog in "${order[@]}"; do
      [[ ( $prog == peer || $prog == floor ) && ( $state == sound || $state == calm* ) ]] && continue
      line=$(measure "$prog" "$state")
      echo "$line $(cut -d' ' -f1 /proc/loadavg)" | tee -a "$results" >&2
    done
  done
done

# Medians per program and state.
median() { # program state column
  awk -v p="$1" -v s="$2" -v c="$3" '$1 == p && $2 == s && $c != "-" {print $c}' "$results" | sort -g |
    awk '{v[NR] = $1} END {if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}
echo
echo "Median of $runs runs of ${secs} s, 1920x1080 Xvfb + openbox; mean load average during the runs: $(awk '{s += $11; n++} END {printf "%.1f", s / n}' "$results")"
echo
printf '| state | program | app %% CPU | X server %% CPU | app + X | main-thread wake-ups/s | frames/s | kpixels/s | RSS MB | PSS MB | first frame ms |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|\n'
for state in $states; do
  for prog in "${programs[@]}"; do
    a=$(median "$prog" "$state" 3)
    [[ -n "$a" ]] || continue
    x=$(median "$prog" "$state" 4) w=$(median "$prog" "$state" 5)
    r=$(median "$prog" "$state" 6) q=$(median "$prog" "$state" 7)
    l=$(median "$prog" "$state" 8)
    f=$(median "$prog" "$state" 9) k=$(median "$prog" "$state" 10)
    awk -v s="$state" -v p="$prog" -v a="$a" -v x="$x" -v w="$w" -v r="$r" -v q="$q" -v f="${f:--}" -v k="${k:--}" \
        -v l="${l:--}" \
      'BEGIN { printf "| %s | %s | %.2f | %.2f | %.2f | %.0f | %s | %s | %.1f | %.1f | %s |\n", s, p, a, x, a + x, w, f,
               (k == "-" ? k : sprintf("%.0f", k / 1000)), r / 1024, q / 1024, (l == "-" ? l : sprintf("%.0f", l)) }'
  done
done
