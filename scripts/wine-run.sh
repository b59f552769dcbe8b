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
# Wine's loader is a program at a fixed address just below the 2 GB mark;
# with address-space randomisation its heap starts a random distance above it
# and now and then reaches the page the first Windows thread needs for the
# shared user data (0x7ffe0000, "failed to map the shared user data"). Wine
# then ends with exit code 1 before the program runs, silently under
# WINEDEBUG=-all, and a test reads that as the program's own result. Without
# randomisation the layout is the same on every run and the page is free.
# Where setarch is refused (a sandbox that forbids the personality call) wine
# runs as before.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R "$wine" "$@"
fi
exec "$wine" "$@"
