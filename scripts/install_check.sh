#!/usr/bin/env bash
# Installs the built program (build/) into a temporary prefix, checks its
# desktop entry, makes the installed tree read-only and starts the installed
# program headless as two fresh users, one after the other. Each user must
# get a copy of the word list in their own data folder, and the installed
# tree must stay exactly as installed.
#
# Run as root (as CI is), the users are unprivileged IDs without an account
# (through setpriv), so nothing on the machine changes; run as anyone else,
# both runs are that user with separate fresh home folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"

work="$(mktemp -d)"
prefix="$work/prefix"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
list="$prefix/share/quellar-word/Word Quellar List"
for f in bin/quellar-word "share/quellar-word/Word Quellar List" share/quellar-word/xplace.png \
         share/quellar-word/round1.wav share/applications/quellar-word.desktop \
         share/icons/hicolor/48x48/apps/quellar-word.png share/icons/hicolor/256x256/apps/quellar-word.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/quellar-word.desktop" || fail "desktop entry rejected"

chmod 755 "$work"
chmod -R a-w,a+rX "$prefix"
installed_sums() { (cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before="$(installed_sums)"

# A user ID with no account, for each of the two runs.
free_uid() {
  local uid=$1
  while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do uid=$((uid + 1)); done
  echo "$uid"
}

# Starts the installed program as a fresh user with home $1 (and user ID $2
# when root), waits until its start-up has stored the user's files, and
# stops it.
run_fresh_user() {
  local home=$1 uid=$2
  mkdir -p "$home/runtime"
  chmod 700 "$home" "$home/runtime"
  local -a as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R "$uid:$uid" "$home"
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
    "${as_user[@]}" test ! -w "$prefix/share/quellar-word" || fail "the installed tree is writable by the user"
  fi
  "${as_user[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$home/runtime" PATH=/usr/bin:/bin \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/quellar-word" >"$home/output.txt" 2>&1 &
  local pid=$!
  pids+=("$pid")
  # The preferences file is written right after the word list is put in
  # place and read: once it is there, the list's step has run.
  local waited=0
  until [ -f "$home/.config/VYX/vyxQuellarWord.pref" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$home/output.txt" >&2; fail "the program ended during start-up"; }
    [ "$waited" -lt 300 ] || fail "start-up did not reach the preferences within 30 s (a message box waiting?);" \
      "the user's data folder VYX holds: $(ls "$home/.local/share/VYX" 2>/dev/null | tr '\n' ' ')"
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$home/output.txt" >&2; fail "the program ended after start-up"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true

  local copy="$home/.local/share/VYX/Word Quellar List"
  [ -f "$copy" ] || fail "no word list in $home/.local/share/VYX"
  cmp -s "$copy" "$list" || fail "the user's word list differs from the installed one"
  [ -f "$home/.local/share/VYX/ZQ_Data.rbd" ] || fail "no player database in $home/.local/share/VYX"
}

uid1=$(free_uid 61001)
uid2=$(free_uid $((uid1 + 1)))
run_fresh_user "$work/home1" "$uid1"
run_fresh_user "$work/home2" "$uid2"

[ -f "$list" ] || fail "the installed word list is gone"
[ "$(installed_sums)" = "$before" ] || fail "the installed tree changed"
echo "install check: passed (two users, read-only install in $prefix)"
