#!/usr/bin/env bash
# What BorritTimer costs while it stays open, side by side with a build of
# other code ("before") and with gnome-pomodoro when that is installed, all
# measured in one session so that the figures can be compared.
#
# Each measurement starts a fresh virtual display (Xvfb, 1920x1080) with a
# window manager, starts one program in one state, lets it settle, and then
# counts over SECONDS: the program's CPU time (user + sys, all threads), the
# X server's CPU time (every pixel pushed costs the server too) and the
# wake-ups of the program's main thread (context switches). RSS and PSS come
# from smaps_rollup at the end. The frames and pixels a program pushes to the
# server (bench/xframes.c) are counted in passes of their own after the CPU
# runs (FRAME_RUNS per program and state), because the listener costs the
# X server a little too; those counts depend far less on how busy the
# machine is than CPU time (on a machine too busy to keep up, fewer frames
# are drawn). They are what reaches the screen: a covered window's drawing
# is clipped away before it is counted, so there CPU time tells what it does.
# The first frame is the time from just before the program is executed to the
# first pixels it draws into a top-level window of its own
# (bench/xframes.c --first), the same for every program; its watcher ends
# before anything is counted, and it needs a machine otherwise idle to mean
# much. The programs take turns within each run, in alternating order, and
# the table shows the median of RUNS runs, so a busy spell on a shared machine
# falls on all of them alike.
#
# States: running (full screen, a focus period counting down), stopped (full
# screen, idle), sound (running with the ambient sound "rain" playing into a
# PulseAudio null sink), window (running in an 800x600 window), and with
# motion reduced (the Animations setting stored as Off in the profile: no
# blinks, no idle wiggle): calm (running) and calm-stopped. The calm states
# are BorritTimer's own; the peer and the bare Qt program skip them.
# Hidden states, a focus period running while nobody can see the window
# (the bare Qt program skips them): minimised (iconified through the window
# manager), desktop (the view moved to the second desktop, the window's
# unmapped), covered (a full-screen window of another program, bench/xcover.c,
# raised above it), screensaver (the session's screen saver active: a fake
# org.freedesktop.ScreenSaver and org.gnome.ScreenSaver on the measurement's
# session bus, bench/fake_screensaver.py, emits ActiveChanged(true); the
# X server's own saver is not what desktops use and stays off),
# minimised-stopped (minimised, no period started), and covered-panel
# (covered, with a desktop panel that shows status notifier items on the
# session bus, bench/fake_panel.py: a watcher with a host that reads the
# item's icon and tooltip back on each change, as a panel does; the peer
# has no such item and skips it). Each is set up as
# running (or stopped), then hidden and left to settle before counting; the
# script says when a state was not reached (a window still mapped, the cover
# not on top, no lock logged by BorritTimer).
#
# usage: bench/compare_cpu.sh [-n RUNS=6] [-s SECONDS=60] [-b BEFORE_DIR]
#                             [-a AFTER_DIR=build/bin] [-t "running stopped sound window"]
#                             [-o RESULTS_FILE] [-P] [-F FLOOR_BIN] [-R] [-H] [-f FRAME_RUNS=1]
#   BEFORE_DIR/AFTER_DIR hold BorritTimer, libApp.so and libBorritSounds.so (the
#   built-in ambient loops; older builds have none). Without -b only the
#   current build (and the peer) is measured. The peer is skipped when
#   gnome-pomodoro is absent (apt-get install gnome-shell-pomodoro) or with -P.
#   FLOOR_BIN is bench/floor_frames (built with -DBORRIT_BUILD_BENCH=ON): the
#   same frames drawn by a bare Qt Widgets program, shown as program "floor",
#   the least that Qt and the X server ask for them on this machine. Taken
#   from AFTER_DIR when it is there.
#   -t picks states among: running stopped sound window calm calm-stopped
#      minimised desktop covered screensaver minimised-stopped covered-panel
#   -R adds the states calm and calm-stopped to those measured.
#   -H adds the hidden states minimised desktop covered screensaver
#      minimised-stopped covered-panel. A measurement takes SECONDS and about 10 s more:
#      with the defaults and all four programs a full run takes about two
#      hours, with -H about four and a half (-n 5 -s 30 -H: about two).
#   -f sets the frame-counting passes per program and state (0: none).
#   RESULTS_FILE gets one line per measurement: program state app% x%
#   wakeups/s rss_kb pss_kb first_ms frames/s pixels/s load; a CPU run has
#   "-" for the frames, a frame pass "-" for the rest.
# Examples:
#   bench/compare_cpu.sh -n 1 -s 10 -t "running minimised desktop covered screensaver"
#   bench/compare_cpu.sh -n 5 -s 30 -H
#   bench/compare_cpu.sh -b /path/to/before/bin -t "minimised minimised-stopped"
#   bench/compare_cpu.sh -n 5 -s 30 -P -t "running covered screensaver"
# Needs: xvfb openbox xdotool wmctrl x11-utils dbus-daemon libx11-dev;
# python3-dbus python3-gi for the screensaver and covered-panel states; pulseaudio for the sound
# state; libxdamage-dev for frame counts and the first frame.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=6 secs=60 before="" after="$here/../build/bin" states="running stopped sound window" results="" peer=1 floor=""
calm=0 hidden=0 frame_runs=1
hidden_states="minimised desktop covered screensaver minimised-stopped covered-panel"
known_states="running stopped sound window calm calm-stopped $hidden_states"
usage() { awk 'NR > 1 && /^set -euo/ {exit} NR > 1' "$0"; exit 2; }
while getopts "n:s:b:a:t:o:PF:RHf:" opt; do
  case $opt in
    n) runs=$OPTARG;; s) secs=$OPTARG;; b) before=$OPTARG;; a) after=$OPTARG;;
    t) states=$OPTARG;; o) results=$OPTARG;; P) peer=0;; F) floor=$OPTARG;; R) calm=1;;
    H) hidden=1;; f) frame_runs=$OPTARG;;
    *) usage;;
  esac
done
(( calm )) && states="$states calm calm-stopped"
(( hidden )) && states="$states $hidden_states"
picked=""
for state in $states; do
  [[ " $known_states " == *" $state "* ]] || { echo "compare_cpu: unknown state $state" >&2; usage; }
  [[ " $picked " == *" $state "* ]] || picked="$picked $state"
done
states=${picked# }
[[ -n "$results" ]] || results=$(mktemp /tmp/compare_cpu.XXXXXX)
: >"$results"
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop dbus-daemon cc; do
  command -v $tool >/dev/null || { echo "compare_cpu: $tool missing" >&2; exit 2; }
done
is_hidden() { [[ " $hidden_states " == *" $1 "* ]]; }

programs=()
[[ -n "$before" ]] && programs+=(before)
programs+=(after)
[[ -z "$floor" && -x "$after/floor_frames" ]] && floor=$after/floor_frames
[[ -n "$floor" ]] && programs+=(floor)
if (( peer )); then
  command -v gnome-pomodoro >/dev/null && programs+=(peer) || echo "compare_cpu: gnome-pomodoro not installed, peer skipped" >&2
fi
# Whether a program is measured in a state at all.
measured_in() {
  case $1 in
    floor) [[ $2 != sound && $2 != calm* ]] && ! is_hidden "$2";;
    peer) [[ $2 != sound && $2 != calm* && $2 != covered-panel ]];;
    *) true;;
  esac
}

tools=$(mktemp -d)
# Each measurement runs in a subshell of its own (mpid) and ends what it
# started on any exit, so that Ctrl-C leaves nothing behind: its background
# jobs, and the session bus, which forks away (bus_pid). A PulseAudio
# started for the sound state stays: other programs may be using it by then.
mpid="" bus_pid=""
cleanup() {
  local p live
  live=$(jobs -p)
  for p in $live; do kill "$p" 2>/dev/null || true; done
  for p in $live; do wait "$p" 2>/dev/null || true; done
  if [[ -n "$bus_pid" ]]; then kill "$bus_pid" 2>/dev/null || true; fi
  bus_pid=""
}
finish() {
  if [[ -n "$mpid" ]]; then kill -TERM "$mpid" 2>/dev/null || true; wait "$mpid" 2>/dev/null || true; fi
  cleanup
  rm -rf "${work:-}" "$tools"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ " $states " == *" sound "* ]]; then
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio -n --daemonize=yes --exit-idle-time=-1 --load=module-null-sink \
      --load=module-native-protocol-unix >/dev/null 2>&1 || true
    sleep 1
  fi
  pulse=$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')
  [[ -n "$pulse" ]] || echo "compare_cpu: no PulseAudio; the sound state plays nothing" >&2
fi
if [[ " $states " == *" screensaver "* || " $states " == *" covered-panel "* ]] &&
   ! /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null; then
  echo "compare_cpu: the screensaver and covered-panel states need python3-dbus and python3-gi" >&2
  exit 2
fi

# Frames and pixels pushed to the X server, and the first frame after
# launch, when libxdamage-dev is installed.
xframes=""
if cc -O2 -o "$tools/xframes" "$here/xframes.c" -lX11 -lXdamage 2>/dev/null; then
  xframes=$tools/xframes
else
  echo "compare_cpu: no frame counts and no first frame (apt-get install libxdamage-dev)" >&2
  frame_runs=0
fi
if [[ " $states " == *" covered"[\ -]* ]] && ! cc -O2 -o "$tools/xcover" "$here/xcover.c" -lX11; then
  echo "compare_cpu: the covered state needs bench/xcover.c built (apt-get install libx11-dev)" >&2
  exit 2
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$1/task/$1/status"; }
smaps() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/smaps_rollup"; }
# A sleep that a signal to the shell ends at once.
nap() { sleep "$1" & wait $!; }
# The first line a helper started with its output in FILE prints.
first_line() {
  local file=$1
  for _ in $(seq 300); do
    [[ -s "$file" ]] && { head -n 1 "$file"; return; }
    sleep 0.1
  done
}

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

# A virtual display on a number the server itself found free (others may
# start servers at the same moment): sets disp and xpid.
start_xvfb() {
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 & xpid=$!
  disp=:$(first_line "$file")
  rm -f "$file"
  [[ $disp != : ]] || { echo "compare_cpu: Xvfb did not start" >&2; return 1; }
  for _ in $(seq 100); do DISPLAY=$disp xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}

# A profile as after a day's first start: language chosen, built-in sounds
# installed, so that every measurement sees an ordinary start.
prepare_profile() {
  local prog=$1 dir=$2 home=$tools/profile-$1 disp xpid
  mkdir -p "$home/run" "$home/.config/BorritTimer" && chmod 700 "$home/run"
  printf '{"version":1,"values":{"isFirstLaunch":["b",false],"locale":["s","en"]}}\n' \
    >"$home/.config/BorritTimer/preferences.json"
  start_xvfb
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

# Takes the program's window WIN out of sight for STATE and says when that
# did not work. Runs inside measure (uses its disp, envs and work).
hide() {
  local state=$1 win=$2 prog=$3 line
  case $state in
    minimised|minimised-stopped)
      DISPLAY=$disp xdotool windowminimize "$win" 2>/dev/null || true;;
    desktop)
      DISPLAY=$disp wmctrl -s 1;;
    covered|covered-panel)
      DISPLAY=$disp "$tools/xcover" >"$work/cover" 2>/dev/null &
      cover=$(first_line "$work/cover")
      if [[ -n "$cover" ]]; then
        DISPLAY=$disp wmctrl -i -r "$cover" -b add,fullscreen
        DISPLAY=$disp wmctrl -i -a "$cover"
      fi
      ;;
    screensaver)
      env "${envs[@]}" /usr/bin/python3 "$here/fake_screensaver.py" >"$work/saver" 2>/dev/null &
      line=$(first_line "$work/saver")
      [[ $line == active ]] || echo "compare_cpu: the fake screen saver did not start" >&2
      ;;
  esac
}

# Whether the hidden state is there, checked after the settling: one line
# on what was seen.
check_hidden() {
  local state=$1 win=$2 prog=$3 map top seen
  case $state in
    minimised|minimised-stopped|desktop)
      map=$(DISPLAY=$disp xwininfo -id "$win" 2>/dev/null | sed -n 's/^ *Map State: //p')
      seen="window ${map:-gone}"
      [[ $map == IsViewable ]] && seen="NOT HIDDEN: window still viewable";;
    covered|covered-panel)
      top=$(DISPLAY=$disp xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | awk '{print $NF}')
      if [[ -n "${cover:-}" && $top =~ ^0x[0-9a-fA-F]+$ ]] && (( top == cover )); then
        seen="cover $cover on top"
      else
        seen="NOT HIDDEN: cover ${cover:-none} not on top (${top:-none})"
      fi
      if [[ $state == covered-panel ]]; then
        grep -q '^item ' "$work/panel" 2>/dev/null && seen="$seen, item in the panel" ||
          seen="$seen, NO ITEM IN THE PANEL"
      fi;;
    screensaver)
      seen="saver $(cat "$work/saver" 2>/dev/null)"
      if [[ $prog == before || $prog == after ]]; then
        grep -q 'Locked as told by .*ScreenSaver' "$work/app.log" && seen="$seen, lock logged" ||
          seen="$seen, NO LOCK LOGGED"
      fi;;
  esac
  echo "compare_cpu: $prog $state: $seen" >&2
}

# One measurement. MODE cpu prints "program state app% x% wakeups/s rss_kb
# pss_kb first_frame_ms - -", MODE frames "program state - - - - - - frames/s
# pixels/s". Run it in a subshell: it ends what it started when it exits.
measure() {
  local prog=$1 state=$2 mode=$3 disp xpid
  trap 'exit 130' INT
  trap 'exit 143' TERM
  work=$(mktemp -d)
  trap 'cleanup; rm -rf "$work"' EXIT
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

  start_xvfb
  DISPLAY=$disp openbox >/dev/null 2>&1 &
  local bus busaddr
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile | head -n 2 | tr '\n' ' ')
  busaddr=$(echo "$bus" | awk '{print $1}') bus_pid=$(echo "$bus" | awk '{print $2}')
  sleep 0.5
  envs=(DISPLAY=$disp HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share
        XDG_CACHE_HOME=$work/.cache XDG_RUNTIME_DIR=$work/run DBUS_SESSION_BUS_ADDRESS=$busaddr
        LANG=C.UTF-8 LANGUAGE=en)
  [[ -n "${pulse:-}" ]] && envs+=(PULSE_SERVER=$pulse)
  # The lock as BorritTimer saw it, to check the state was reached.
  local appenv=(QT_QPA_PLATFORM=xcb)
  [[ $state == screensaver ]] && appenv+=(QT_LOGGING_RULES=borrit.session.debug=true)
  # The desktop's panel is there before the program, as at login.
  if [[ $state == covered-panel ]]; then
    env "${envs[@]}" /usr/bin/python3 "$here/fake_panel.py" >"$work/panel" 2>/dev/null &
    [[ $(first_line "$work/panel") == ready ]] || echo "compare_cpu: the fake panel did not start" >&2
  fi
  # Watching for the program's first window from before it is executed.
  local ffout=$work/firstframe ffpid=""
  if [[ -n "$xframes" && $mode == cpu ]]; then
    DISPLAY=$disp "$xframes" --first 120 >"$ffout" 2>/dev/null & ffpid=$!
    for _ in $(seq 100); do grep -q '^ready' "$ffout" 2>/dev/null && break; sleep 0.05; done
  fi
  local apid win launched=${EPOCHREALTIME/,/.}
  case $prog in
    before|after)
      local dir=$tools/$prog
      env "${envs[@]}" "${appenv[@]}" "$dir/BorritTimer" >/dev/null 2>"$work/app.log" & apid=$!
      win=$(window_of "$disp" "$apid")
      sleep 2
      case $state in
        window) DISPLAY=$disp xdotool key f; sleep 1; DISPLAY=$disp xdotool key space;;
        stopped|calm-stopped|minimised-stopped) ;;
        *) DISPLAY=$disp xdotool key space;;
      esac
      ;;
    floor)
      local flags=()
      [[ $state == stopped ]] && flags=(--stopped)
      [[ $state == window ]] && flags=(--window)
      env "${envs[@]}" QT_QPA_PLATFORM=xcb "$floor" "${flags[@]}" >/dev/null 2>&1 & apid=$!
      win=$(window_of "$disp" "$apid")
      ;;
    peer)
      env "${envs[@]}" GSETTINGS_BACKEND=memory gnome-pomodoro >/dev/null 2>&1 & apid=$!
      win=$(window_of "$disp" "$apid")
      sleep 2
      case $state in
        window) DISPLAY=$disp xdotool windowsize "$win" 800 600;;
        *) DISPLAY=$disp wmctrl -i -r "$win" -b add,fullscreen;;
      esac
      [[ $state != stopped && $state != minimised-stopped ]] &&
        env "${envs[@]}" GSETTINGS_BACKEND=memory gnome-pomodoro --start >/dev/null 2>&1
      ;;
  esac
  # The first frame is long drawn by now; its watcher goes before anything
  # else happens on the display.
  local first=-
  sleep 1
  if [[ -n "$ffpid" ]]; then
    kill "$ffpid" 2>/dev/null || true
    wait "$ffpid" 2>/dev/null || true
    first=$(awk -v p="$apid" -v t="$launched" '$1 == p {printf "%.0f", ($2 - t) * 1000; exit}' "$ffout")
    [[ -n "$first" ]] || { echo "compare_cpu: no first frame seen from $prog" >&2; first=-; }
  fi
  if is_hidden "$state" && [[ -n "$win" ]]; then
    hide "$state" "$win" "$prog"
  fi
  nap 4
  is_hidden "$state" && [[ -n "$win" ]] && check_hidden "$state" "$win" "$prog"

  if [[ $mode == frames ]]; then
    local frames=""
    if [[ -n "$win" ]]; then
      DISPLAY=$disp "$xframes" "$win" "$secs" >"$work/frames" 2>/dev/null &
      wait $! || true
      frames=$(cat "$work/frames")
    fi
    echo "$prog $state - - - - - - ${frames:-- -}"
    return
  fi
  local a x w b y v
  a=$(cpu_ticks $apid) x=$(cpu_ticks $xpid) w=$(switches $apid)
  nap "$secs"
  b=$(cpu_ticks $apid) y=$(cpu_ticks $xpid) v=$(switches $apid)
  local rss pss
  rss=$(smaps $apid Rss) pss=$(smaps $apid Pss)
  awk -v p="$prog" -v s="$state" -v a="$a" -v b="$b" -v x="$x" -v y="$y" -v w="$w" -v v="$v" \
      -v t="$ticks" -v d="$secs" -v r="$rss" -v q="$pss" -v f="$first" \
    'BEGIN { printf "%s %s %.3f %.3f %.1f %d %d %s - -\n", p, s, 100 * (b - a) / t / d, 100 * (y - x) / t / d, (v - w) / d, r, q, f }'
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
echo "compare_cpu: $runs runs of ${secs}s and $frame_runs frame passes; programs: ${programs[*]}; states: $states; raw figures in $results" >&2
# measure in a subshell of its own; its line in $line.
measure_one() {
  measure "$@" >"$tools/line" & mpid=$!
  wait "$mpid" || true
  mpid=""
  line=$(cat "$tools/line")
  [[ -n "$line" ]] || echo "compare_cpu: no figures from $1 in state $2" >&2
}
in_order() { # run number: the programs, reversed on even runs
  if (( $1 % 2 == 0 )); then
    for ((i = ${#programs[@]} - 1; i >= 0; --i)); do echo "${programs[i]}"; done
  else
    printf '%s\n' "${programs[@]}"
  fi
}
for run in $(seq "$runs"); do
  for state in $states; do
    for prog in $(in_order "$run"); do
      measured_in "$prog" "$state" || continue
      measure_one "$prog" "$state" cpu
      [[ -n "$line" ]] && echo "$line $(cut -d' ' -f1 /proc/loadavg)" | tee -a "$results" >&2
    done
  done
done
# Frames in passes of their own: the listener is not in the CPU figures.
for run in $(seq "$frame_runs"); do
  for state in $states; do
    for prog in $(in_order "$run"); do
      measured_in "$prog" "$state" || continue
      measure_one "$prog" "$state" frames
      [[ -n "$line" ]] && echo "$line $(cut -d' ' -f1 /proc/loadavg)" | tee -a "$results" >&2
    done
  done
done

# Medians per program and state.
median() { # program state column
  awk -v p="$1" -v s="$2" -v c="$3" '$1 == p && $2 == s && $c != "-" {print $c}' "$results" | sort -g |
    awk '{v[NR] = $1} END {if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}
echo
echo "Median of $runs runs of ${secs} s (frames: $frame_runs passes of their own), 1920x1080 Xvfb + openbox; mean load average during the CPU runs: $(awk '$3 != "-" {s += $11; n++} END {printf "%.1f", n ? s / n : 0}' "$results")"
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
