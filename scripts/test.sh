#!/usr/bin/env bash
# Installs what is missing, builds, runs every test headless, then checks the
# installed program (scripts/install_check.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
"$root/scripts/install_check.sh"
