#!/usr/bin/env bash
# Installs the Debian packages the build, the game and its tests need.
# Only what is missing is installed; safe to run again. Further packages
# (for example those of a benchmark) may be named as arguments.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
  libsqlite3-dev libgtest-dev
  locales   # the locale sources from which tests make a Turkish locale
  python3 fonts-dejavu-core fonts-liberation2
  desktop-file-utils xvfb x11-utils
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # sudo resets the environment: pass DEBIAN_FRONTEND through env.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
