#!/usr/bin/env bash
# Two machines' focus history through a real sync engine: two Syncthing
# instances on the loopback interface, with homes of their own, share one
# folder; two BorritTimer profiles point at the two copies, complete focus
# periods, and must then show the same merged statistics.
#
# usage: tools/sync_pair.sh [--build DIR] [--keep DIR]
#   --build  the build folder with bin/sync_driver (default: build)
#   --keep   work in DIR and leave it there (the profiles live in DIR/home1
#            and DIR/home2, the folder copies in DIR/sync1 and DIR/sync2);
#            default: a temporary folder, removed at the end
#
# Exits 77 (skipped) when syncthing is not installed. Needs curl and python3.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build keep=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2;;
    --keep) keep=$2; shift 2;;
    *) echo "sync_pair: unknown option $1" >&2; exit 2;;
  esac
done
if ! command -v syncthing >/dev/null; then
  echo "sync_pair: SKIP: syncthing is not installed (apt-get install syncthing)"
  exit 77
fi
driver=$build/bin/sync_driver
[[ -x $driver ]] || { echo "sync_pair: $driver is not built" >&2; exit 2; }
py=/usr/bin/python3

if [[ -n $keep ]]; then
  rm -rf "$keep"; mkdir -p "$keep"; work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d)
fi
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [[ -n $keep ]] || rm -rf "$work"
}
trap cleanup EXIT

free_port() { $py -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Configures an instance before its start: loopback only, no discovery, no
# relays, no NAT traversal, no usage reports, no upgrades.
configure() { # home listen-port gui-port
  $py - "$1/config.xml" "$2" "$3" <<'EOF'
import sys, xml.etree.ElementTree as ET
path, listen, gui = sys.argv[1], sys.argv[2], sys.argv[3]
tree = ET.parse(path)
root = tree.getroot()
opts = root.find("options")
def put(name, value):
    for e in opts.findall(name):
        opts.remove(e)
    e = ET.SubElement(opts, name)
    e.text = value
put("listenAddress", "tcp://127.0.0.1:" + listen)
for name in ("globalAnnounceEnabled", "localAnnounceEnabled", "relaysEnabled", "natEnabled",
             "startBrowser", "crashReportingEnabled"):
    put(name, "false")
put("urAccepted", "-1")
put("autoUpgradeIntervalH", "0")
root.find("gui").find("address").text = "127.0.0.1:" + gui
tree.write(path)
print(root.find("gui").find("apikey").text)
EOF
}

declare -A key gui listen id
for n in 1 2; do
  home=$work/st$n
  syncthing generate --home="$home" --no-default-folder >/dev/null 2>&1
  listen[$n]=$(free_port) gui[$n]=$(free_port)
  key[$n]=$(configure "$home" "${listen[$n]}" "${gui[$n]}")
  mkdir -p "$work/sync$n" "$work/home$n"
  STNODEFAULTFOLDER=1 syncthing serve --home="$home" --no-browser --no-restart --no-default-folder \
    --gui-address="127.0.0.1:${gui[$n]}" >"$work/st$n.log" 2>&1 &
  pids+=($!)
done

api() { # instance method path [json]
  local n=$1 method=$2 path=$3
  curl -sf -X "$method" -H "X-API-Key: ${key[$n]}" ${4:+-H "Content-Type: application/json" -d "$4"} \
    "http://127.0.0.1:${gui[$n]}$path"
}
for n in 1 2; do
  for _ in $(seq 100); do
    if status=$(api "$n" GET /rest/system/status 2>/dev/null); then break; fi
    sleep 0.1
  done
  id[$n]=$($py -c 'import json,sys; print(json.load(sys.stdin)["myID"])' <<<"$status")
done
echo "sync_pair: Syncthing ${id[1]:0:7} on 127.0.0.1:${listen[1]}, ${id[2]:0:7} on 127.0.0.1:${listen[2]}"

# Each knows the other at its loopback address and shares the folder with it.
for n in 1 2; do
  o=$((3 - n))
  api "$n" POST /rest/config/devices \
    "{\"deviceID\":\"${id[$o]}\",\"name\":\"machine$o\",\"addresses\":[\"tcp://127.0.0.1:${listen[$o]}\"]}" >/dev/null
  api "$n" POST /rest/config/folders \
    "{\"id\":\"borrit\",\"label\":\"Focus\",\"path\":\"$work/sync$n\",\"type\":\"sendreceive\",
      \"rescanIntervalS\":2,\"fsWatcherEnabled\":true,\"fsWatcherDelayS\":1,
      \"devices\":[{\"deviceID\":\"${id[1]}\"},{\"deviceID\":\"${id[2]}\"}]}" >/dev/null
done

# Both profiles complete their periods and wait to see the other's; their
# sheets are built off screen.
export QT_QPA_PLATFORM=offscreen LANGUAGE=en LC_ALL=C.UTF-8
HOME=$work/home1 "$driver" --folder "$work/sync1" --complete 2 --category Work --expect-total 5 --timeout 60 --stats \
  >"$work/stats1.txt" 2>"$work/driver1.log" &
d1=$!
HOME=$work/home2 "$driver" --folder "$work/sync2" --complete 3 --category Study --minutes 50 --expect-total 5 --timeout 60 --stats \
  >"$work/stats2.txt" 2>"$work/driver2.log" &
d2=$!
ok=0
wait $d1 || ok=1
wait $d2 || ok=1
if [[ $ok != 0 ]]; then
  echo "sync_pair: a profile did not see the other's periods" >&2
  cat "$work/driver1.log" "$work/driver2.log" >&2
  tail -n 20 "$work/st1.log" "$work/st2.log" >&2
  exit 1
fi
echo "sync_pair: what both profiles show:"
cat "$work/stats1.txt"
if ! diff -u "$work/stats1.txt" "$work/stats2.txt"; then
  echo "sync_pair: the two profiles show different statistics" >&2
  exit 1
fi
grep -q "^all time .*: 5 " "$work/stats1.txt" || { echo "sync_pair: the total is not 5" >&2; exit 1; }
# Each folder copy holds both machines' files and nothing of ours besides.
for n in 1 2; do
  ls "$work/sync$n/BorritTimer" | grep -c '^device-.*\.json$' | grep -qx 2 ||
    { echo "sync_pair: sync$n does not hold both device files" >&2; ls -la "$work/sync$n/BorritTimer" >&2; exit 1; }
done
echo "sync_pair: both profiles show the same merged statistics"
