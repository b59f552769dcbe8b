#!/usr/bin/env bash
# Cross-builds the Windows x64 DLLs (norvath-ketmar.dll, norvath-dorv.dll),
# their import libraries, norvath-convert.exe and the Windows tests with
# Debian's mingw-w64, installing what is missing first.
#   scripts/build-windows.sh [build-dir] [extra cmake arguments...]
# The results lie in <build-dir>/bin (default build-windows/bin); run the
# tests under wine with scripts/test-windows.sh <build-dir>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-windows}"
shift || true
"$root/scripts/setup.sh" windows
cmake -S "$root" -B "$dir" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DNORVATH_WERROR=ON -DNORVATH_COMPILE_JOBS="$("$root/scripts/jobs.sh")" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
