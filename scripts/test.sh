#!/usr/bin/env bash
# Sets up what is missing, builds both libraries (Ketmar and Dorv) with their
# test binaries, and runs every test twice: a plain build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; builds the libraries and
# the host once more as a Release build, warnings as errors (its optimizer
# sees what the plain build's does not); installs the plain build
# into a temporary prefix for a C consumer (tests/install); fuzzes 120 s. Last
# the Windows DLLs are cross-built and tested under wine, their end-to-end
# case tables compared with the plain Linux build's outputs, and installed for
# the consumer too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

jobs="$(nproc)"

echo "== plain build"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --timeout 300
# The plain build installed into a temporary prefix and used by a C consumer.
"$root/tests/install/check_install.sh" "$root/build"

echo "== Release build of the libraries and the host (warnings as errors)"
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
cmake -S "$root" -B "$root/build-release" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DNORVATH_WERROR=ON \
  -DNORVATH_TESTS=OFF -DNORVATH_COMPILE_JOBS="$("$root/scripts/jobs.sh")" >/dev/null
cmake --build "$root/build-release" -j "$jobs" --target norvath-ketmar norvath-dorv norvath-convert

echo "== sanitizer build (address, undefined)"
"$root/scripts/build.sh" "$root/build-asan" -DNORVATH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# The leak checker of this compiler's runtime guesses where a block of dynamic
# thread-local storage (a library loaded by dlopen, as norvath-convert and the
# host tests load ours) begins: a block that happens to begin 16 bytes into a
# page is taken for another layout, and the checker scans from a bogus address
# and dies ("Tracer caught signal 11"), whichever code ran. Without tracking
# those blocks it scans none of them, which can only report more leaks, never
# hide one: our thread-local variables own no memory.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure --timeout 600
"$root/scripts/fuzz.sh" 120

echo "== Windows DLLs (mingw-w64 cross build, tests under wine)"
windows_start=$SECONDS
"$root/scripts/build-windows.sh" "$root/build-windows" -DNORVATH_LINUX_BUILD_DIR="$root/build"
"$root/scripts/test-windows.sh" "$root/build-windows"
echo "Windows leg: $((SECONDS - windows_start)) s"
