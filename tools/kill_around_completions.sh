#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments around the end of a
# focus period, many times over, and checks after every kill that the
# preference file still parses and that history, counters and achievements
# tell the same story.
#
# usage: tools/kill_around_completions.sh [KILLS] [PROGRAM]
#   KILLS    how many runs to kill (default 100)
#   PROGRAM  the program to run (default build/bin/BorritTimer)
#
# Each run starts the program on one profile whose focus period has 1 second
# left, presses Space on a private X display (Xvfb, openbox, xdotool) and,
# once the start is in the file, kills it 0.8 to 1.25 s later, so most kills
# land just before, during or just after the completion and its write. Between runs the script puts the
# period back to "focus, 1 s left" in the file; everything else carries over.
# After each kill, with d = 0 or 1 the completions the run recorded:
#   - the file parses (jq) and was never moved aside;
#   - history pomodoros, focus time (d × 60 s), the tracker's total, the
#     engine's counters and the rating counter all grew by the same d;
#   - the period shown next is a break exactly when d = 1;
#   - each pomodoro achievement is unlocked exactly when its total is reached.
# Needs: apt-get install -y xvfb openbox xdotool jq
set -euo pipefail
kills=${1:-100}
program=${2:-"$(cd "$(dirname "$0")/.." && pwd)/build/bin/BorritTimer"}
for tool in Xvfb openbox xdotool jq; do
  command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install -y xvfb openbox xdotool jq" >&2; exit 2; }
done
[[ -x "$program" ]] || { echo "no program at $program (build it first)" >&2; exit 2; }

work=$(mktemp -d)
for n in $(seq 300 400); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { disp=":$n"; break; }; done
Xvfb "$disp" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
apid="" wmpid="" keep=""
cleanup() {
  [[ -n "$apid" ]] && kill -9 "$apid" 2>/dev/null || true
  [[ -n "$wmpid" ]] && kill "$wmpid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  [[ -n "$keep" ]] || rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do DISPLAY="$disp" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY="$disp" openbox >/dev/null 2>&1 & wmpid=$!
sleep 0.5

home="$work/home"
prefs="$home/.config/BorritTimer/preferences.json"
mkdir -p "$(dirname "$prefs")" "$home/run"
chmod 700 "$home/run"
today=$(date +%F)
# A year of history (one pomodoro of 25 minutes a day) with counters that agree.
jq -n --arg today "$today" '
  def day($n): (now - $n * 86400 | strftime("%Y-%m-%d"));
  ([range(365; 0; -1) | day(.)] | map({key: ., value: {date: ., focusTimeMs: 1500000, pomodoros: 1,
      categories: ["Study"]}}) | from_entries) as $history
  | {values: {
      focusHistory: ["s", ($history | tojson)],
      totalPomodoros: ["i", "365"], pomodorosCompleted: ["i", "365"], totalCompletedSessions: ["i", "0"],
      unlockedAchievements: ["s", "[\"first_focus\",\"pomo_10\",\"pomo_50\",\"pomo_100\"]"],
      hasRated: ["b", true], isFirstLaunch: ["b", false], locale: ["s", "en"]},
    version: 1}' >"$prefs"

# The figures the checks compare, as one line of JSON.
figures() {
  jq -c --arg today "$today" '
    .values as $v
    | def int($k): (($v[$k] // ["i", "0"])[1] | tonumber);
    ($v.focusHistory[1] | fromjson) as $h
    | ($v.unlockedAchievements[1] | fromjson) as $unlocked
    | {historyPomodoros: ([$h[] | .pomodoros] | add),
       historyFocusMs: ([$h[] | .focusTimeMs] | add),
       total: int("totalPomodoros"), engine: int("pomodorosCompleted"),
       sessions: int("totalCompletedSessions"), today: int("todayPomodoros_" + $today),
       historyToday: ($h[$today].pomodoros // 0),
       isBreak: (($v.timerIsBreak // ["b", false])[1]),
       unlocked: $unlocked}' "$prefs"
}

# Back to a focus period with 1 second left; everything else stays.
rearm() {
  jq -c '.values.timerIsBreak = ["b", false] | .values.timerTotalSeconds = ["i", "60"]
         | .values.timerRemainingSeconds = ["i", "1"] | del(.values.timerEndTime)' "$prefs" >"$prefs.next"
  mv "$prefs.next" "$prefs"
}

fail() {
  echo "run $run: $*" >&2
  cp "$prefs" "$work/failed.json"
  echo "the file is kept at $work/failed.json" >&2
  keep=1
  exit 1
}

before=$(figures)
recorded=0
for run in $(seq 1 "$kills"); do
  rearm
  before=$(figures)
  env DISPLAY="$disp" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 & apid=$!
  DISPLAY="$disp" timeout 30 xdotool search --sync --name '^BorritTimer$' >/dev/null || fail "no window"
  sleep 1.5 # the first frame, then the completion flow's hooks
  # A real key press (XTEST) goes to the focused window, as a user's would.
  DISPLAY="$disp" xdotool key space 2>/dev/null || true
  # The period runs once the start is in the file; it ends 1 s later.
  for _ in $(seq 250); do
    grep -q '"timerEndTime"' "$prefs" && break
    sleep 0.02
  done
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.8 + (r / 32767) * 0.45 }')"
  kill -9 "$apid"
  wait "$apid" 2>/dev/null || true
  apid=""

  ls "$prefs".unreadable-* >/dev/null 2>&1 && fail "the file was moved aside as unreadable"
  after=$(figures) || fail "the file does not parse"
  d=$(jq -n --argjson a "$after" --argjson b "$before" '$a.historyPomodoros - $b.historyPomodoros')
  [[ "$d" == 0 || "$d" == 1 ]] || fail "history grew by $d"
  jq -e -n --argjson a "$after" --argjson b "$before" --argjson d "$d" '
      ($a.historyFocusMs - $b.historyFocusMs) == $d * 60000
      and ($a.total - $b.total) == $d and ($a.engine - $b.engine) == $d
      and ($a.sessions - $b.sessions) == $d and ($a.today - $b.today) == $d
      and ($a.historyToday - $b.historyToday) == $d
      and $a.isBreak == ($d == 1)
      and ([["first_focus", 1], ["pomo_10", 10], ["pomo_50", 50], ["pomo_100", 100]]
           | all(.[0] as $id | .[1] as $n | ($a.unlocked | index($id) != null) == ($a.total >= $n)))' >/dev/null \
    || fail "the record is split: before $before, after $after"
  recorded=$((recorded + d))
  printf '\rkill %d/%d: %d completions recorded whole, none split' "$run" "$kills" "$recorded"
done
echo
echo "$kills kills: $recorded completions in the file whole, $((kills - recorded)) runs killed before their completion reached it; no file split or unreadable"
