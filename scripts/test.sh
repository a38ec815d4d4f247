#!/usr/bin/env bash
# Installs what is missing, builds, runs every test headless, then checks the
# installed program (scripts/install_check.sh). Last, the tests run again
# built with AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan/):
# any report from either fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
"$root/scripts/install_check.sh"

asan="$root/build-asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake --build "$asan" -j"$(nproc)"
# Full stacks through the toolkit's libraries (built without frame pointers)
# reach the test's own frames, which a test's leak suppressions name
# (tests/lsan/, set per test by CTest); it costs little here.
(cd "$asan" && QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=fast_unwind_on_malloc=0:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$(nproc)")
