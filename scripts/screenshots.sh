#!/usr/bin/env bash
# Screenshots under a virtual X display: a words, a numbers and a colours game,
# each with marks on its first rows (a none mark on row 1) and picker tiles
# marked as used; the player window over the game window, with no player and
# with a player and statistics; the two help pages and the about window.
# Needs xvfb and imagemagick (installed when missing).
#   scripts/screenshots.sh [output-folder]     (default: build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screenshots}")"

if [ "${QUELLAR_IN_XVFB:-}" != 1 ]; then
  "$root/scripts/setup.sh"
  if ! command -v xvfb-run >/dev/null || ! command -v import >/dev/null; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb xauth imagemagick
  fi
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" --target quellar-screenshots -j3 >/dev/null
  mkdir -p "$out"
  exec env QUELLAR_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$out"
fi

helper="$root/build/bin/quellar-screenshots"
flags="$(mktemp -d)"
trap 'rm -rf "$flags"' EXIT
for scene in words numbers colours players-none players-stats howto numbers-help about; do
  rm -f "$flags/ready" "$flags/done"
  QT_QPA_PLATFORM=xcb "$helper" "$scene" "$flags/ready" "$flags/done" &
  pid=$!
  for _ in $(seq 300); do
    [ -e "$flags/ready" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -e "$flags/ready" ]; then
    echo "the $scene scene did not come up" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  # The display's background is black and the window sits on it alone.
  import -window root "$flags/root.png"
  convert "$flags/root.png" -trim +repage "$out/$scene.png"
  touch "$flags/done"
  wait "$pid"
  echo "$out/$scene.png"
done
