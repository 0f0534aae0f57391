#!/bin/sh
# Installs what is missing, builds, then runs every test headless:
# Xvfb with Mesa's software OpenGL, no sound card, a throw-away HOME.
# The X server keeps running when its last client leaves (-noreset): a test
# connecting while it reset would find no display.
set -eu
cd "$(dirname "$0")"
scripts/setup build

TMPHOME="$(mktemp -d)"
trap 'rm -rf "$TMPHOME"' EXIT
export HOME="$TMPHOME"
export XDG_DATA_HOME="$TMPHOME/.local/share"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
export ZANTRIO_ALERTS=stderr

JOBS="${ZANTRIO_JOBS:-$(nproc 2>/dev/null || echo 4)}"
status=0
timeout 1200 xvfb-run -a -s "-screen 0 800x600x24 -noreset" \
  ctest --test-dir build --output-on-failure --timeout 300 -j "$JOBS" -LE e2e || status=$?
# The real-window tests drive the executable through X and wait on what it
# shows; a game step capped at 1/35 s runs behind the clock on a loaded
# machine, so one of them may be given up too early: each has three tries.
timeout 1800 xvfb-run -a -s "-screen 0 800x600x24 -noreset" \
  ctest --test-dir build --output-on-failure --timeout 300 -L e2e --repeat until-pass:3 || status=$?

if [ "$status" = 0 ] && [ "${ZANTRIO_SKIP_SANITIZE:-0}" != 1 ]; then
  # Every test but the real-window ones again under AddressSanitizer and
  # UndefinedBehaviorSanitizer.
  # Leaks inside system libraries (SDL's D-Bus connection) are not ours:
  # tests/lsan.supp names only such libraries.
  scripts/setup build-asan -DZANTRIO_SANITIZE=ON
  LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp" timeout 1200 xvfb-run -a -s "-screen 0 800x600x24 -noreset" \
    ctest --test-dir build-asan --output-on-failure --timeout 300 -j "$JOBS" -LE e2e || status=$?
fi
if [ "$status" = 0 ] && [ "${ZANTRIO_SKIP_TSAN:-0}" != 1 ]; then
  # The sound tests again under ThreadSanitizer: the null device's render
  # thread, the engine's thread and the main thread meet there.
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTRIO_TSAN=ON >/dev/null
  if cmake --build build-tsan -j "$JOBS" --target sound_tests >build-tsan/build.log 2>&1; then
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
      ctest --test-dir build-tsan --output-on-failure --timeout 300 -j "$JOBS" -L sound || status=$?
  else
    tail -30 build-tsan/build.log
    status=1
  fi
fi
if [ "$status" = 0 ] && [ "${ZANTRIO_SKIP_FUZZ:-0}" != 1 ]; then
  # Short libFuzzer runs of every loader of outside bytes (clang build).
  CC=clang CXX=clang++ scripts/setup build-fuzz -DZANTRIO_FUZZ=ON
  timeout 900 ctest --test-dir build-fuzz --output-on-failure --timeout 300 -j "$JOBS" -L fuzz || status=$?
fi
exit "$status"
