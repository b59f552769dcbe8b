#!/usr/bin/env bash
# Runs a cross-built Windows program under wine (the CTest emulator of the
# Windows build): in a throwaway prefix inside the build tree (the directory
# holding CMakeCache.txt above the program) unless WINEPREFIX is set, with
# wine's own messages off, no Mono or Gecko installer, no display, and a
# locale whose ANSI code page is 1252.
#   scripts/wine-run.sh <program.exe> [arguments...]
set -euo pipefail
if [ -z "${WINEPREFIX:-}" ]; then
  dir="$(cd "$(dirname "$1")" && pwd)"
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir="$(dirname "$dir")"; done
  [ "$dir" = / ] && dir="$(cd "$(dirname "$1")" && pwd)"
  export WINEPREFIX="$dir/wineprefix"
fi
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# The C locale gives wine English (United States), whose ANSI code page is
# 1252; its UTF-8 form (present on every Debian machine) keeps the names on
# disk UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wine="$(command -v wine64 || true)"
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
exec "$wine" "$@"
