#!/usr/bin/env bash
# Builds the Debian package, installs it into this system with apt-get, starts
# the installed program the way the applications menu does (the launcher
# entry's Exec line) on a private virtual display, and removes the package
# again. Prints the package's size, Depends: line, file list and what the
# validators say.
#
# usage: bash scripts/check_package.sh [--shot FILE.png]   (as root)
set -euo pipefail
cd "$(dirname "$0")/.."
shot=""
[[ "${1:-}" == "--shot" ]] && shot=$(realpath -m "$2")
bash scripts/setup.sh
build=${BORRIT_BUILD_DIR:-build}
id=$(basename "$build"/data/*.desktop .desktop)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

rm -f "$build"/BorritTimer-*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$build"/BorritTimer-*.deb)
echo "== $deb: $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Package Version Depends Recommends
# The large CJK and colour-emoji fonts are recommended: the program runs without them.
if dpkg-deb -f "$deb" Depends | grep -Eq 'fonts-noto-cjk|fonts-noto-color-emoji'; then
  echo "check_package: the CJK or emoji fonts are hard dependencies" >&2; exit 1
fi
echo "== files"
dpkg -c "$deb"
if command -v lintian >/dev/null; then
  echo "== lintian"
  lintian "$deb" || true
fi

if dpkg-query -W -f='${Status}' borrittimer 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package: borrittimer is already installed; remove it first" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
xpid="" wmpid="" apid="" home=$(mktemp -d)
cleanup() {
  for p in $apid $wmpid $xpid; do kill "$p" 2>/dev/null || true; done
  apt-get remove -y -qq --purge -o DPkg::Lock::Timeout=300 borrittimer >/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

desktop=/usr/share/applications/$id.desktop
echo "== desktop-file-validate $desktop"
desktop-file-validate "$desktop" && echo "(no findings)"
echo "== appstreamcli validate --no-net /usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"

echo "== licence, changelog and man page"
doc=/usr/share/doc/borrittimer
for f in "$doc/copyright" "$doc/changelog.gz" /usr/share/man/man1/BorritTimer.1.gz; do
  [[ -s "$f" ]] || { echo "check_package: $f is missing" >&2; exit 1; }
done
head -3 "$doc/copyright"
zcat "$doc/changelog.gz" | head -1
[[ "$(man -w BorritTimer)" == /usr/share/man/man1/BorritTimer.1.gz ]] || { echo "check_package: man BorritTimer finds no page" >&2; exit 1; }
MANWIDTH=80 man -P cat BorritTimer | head -4

echo "== the installed program"
[[ "$(BorritTimer --version)" == "BorritTimer $version" ]] || { echo "check_package: wrong --version" >&2; exit 1; }
HOME=$home XDG_CONFIG_HOME=$home/.config BorritTimer --export-history csv
for n in $(seq 90 140); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { disp=":$n"; break; }; done
Xvfb "$disp" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
for _ in $(seq 50); do DISPLAY=$disp xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$disp openbox >/dev/null 2>&1 & wmpid=$!
sleep 0.5
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
env DISPLAY="$disp" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  QT_QPA_PLATFORM=xcb $exec_line >"$home/program.log" 2>&1 & apid=$!
window=""
for _ in $(seq 100); do
  window=$(DISPLAY=$disp xdotool search --onlyvisible --name '^BorritTimer$' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "check_package: no window; the program said:" >&2; cat "$home/program.log" >&2; exit 1; }
wm_class=$(DISPLAY=$disp xprop -id "$window" WM_CLASS)
echo "window $window: $wm_class"
[[ "$wm_class" == *", \"$(sed -n 's/^StartupWMClass=//p' "$desktop")\"" ]] || { echo "check_package: WM_CLASS does not match StartupWMClass" >&2; exit 1; }
sleep 3
[[ -n "$shot" ]] && DISPLAY=$disp import -window root "$shot" && echo "screenshot: $shot"
DISPLAY=$disp wmctrl -i -c "$window"
code=0
wait "$apid" || code=$?
apid=""
[[ $code == 0 ]] || { echo "check_package: the program ended with $code after its window closed" >&2; exit 1; }
echo "closed the window: the program ended with 0"
