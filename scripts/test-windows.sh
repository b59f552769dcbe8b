#!/usr/bin/env bash
# Runs the tests of a Windows cross build (scripts/build-windows.sh) under
# wine: the platform layer's tests, the export and import tables of both
# DLLs, a C program against the import library and the end-to-end case tables
# of both products through norvath-convert.exe (when the build names a Linux
# build, -DNORVATH_LINUX_BUILD_DIR); then, without extra ctest arguments, the
# tree installed into a temporary prefix for a C consumer (tests/install).
# One wineserver serves the whole run, in a throwaway prefix inside the build
# tree; it is stopped at the end.
#   scripts/test-windows.sh [build-dir] [extra ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(cd "${1:-$root/build-windows}" && pwd)"
shift || true
export WINEPREFIX="$dir/wineprefix"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$WINEPREFIX"
# A server still running for the prefix (a run that just ended) is stopped
# first, so that the one started here serves the whole run.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first program creates the prefix (wineboot) before the tests start.
"$root/scripts/wine-run.sh" "$dir/bin/norvath_acp.exe" >/dev/null
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 600 "$@"
# The tree installed into a temporary prefix and used by a C consumer, under
# the same wineserver; not when ctest was given a selection.
if [ $# -eq 0 ]; then
  "$root/tests/install/check_install.sh" "$dir"
fi
