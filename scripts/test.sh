#!/usr/bin/env bash
# Sets up what is missing, builds both libraries (Ketmar and Dorv) with their
# test binaries, and runs every test twice: a plain build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; fuzzes 120 s. Last the
# Windows DLLs are cross-built and tested under wine, their end-to-end case
# tables compared with the plain Linux build's outputs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

jobs="$(nproc)"

echo "== plain build"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --timeout 300

echo "== sanitizer build (address, undefined)"
"$root/scripts/build.sh" "$root/build-asan" -DNORVATH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure --timeout 600
"$root/scripts/fuzz.sh" 120

echo "== Windows DLLs (mingw-w64 cross build, tests under wine)"
windows_start=$SECONDS
"$root/scripts/build-windows.sh" "$root/build-windows" -DNORVATH_LINUX_BUILD_DIR="$root/build"
"$root/scripts/test-windows.sh" "$root/build-windows"
echo "Windows leg: $((SECONDS - windows_start)) s"
