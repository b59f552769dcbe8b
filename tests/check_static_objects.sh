#!/usr/bin/env bash
# The process-wide objects of a product's units outlive every call: no unit
# registers a destructor to run at exit (the C library runs those before the
# exit handlers a host registered earlier, which may still call; a Windows
# DLL's runtime keeps them for its detach, where ExitProcess has ended the
# other threads holding any lock and the DLL runs nothing: entry/dll_win.cpp),
# and a unit whose function-local statics are made at first use also has
# work done when the library is loaded, where those objects are made before
# any host thread can call in or fork (platform/madeonce.h). The extras,
# which no call reaches, are left out.
#   check_static_objects.sh [--windows <nm>] <object files of the product's units...>
# With --windows the objects are a Windows build's, read with the given nm:
# mingw-w64 registers a destructor with atexit, and there, where no process
# forks, the statics are made at their first use.
set -euo pipefail
nm=nm
windows=0
if [ "${1:-}" = --windows ]; then
  nm=$2
  windows=1
  shift 2
fi
objects=()
for object in "$@"; do
  case "$object" in */extras/*) ;; *) objects+=("$object") ;; esac
done
# One line per object and symbol: "<object>: <symbol line>".
undefined=$("$nm" -A -u "${objects[@]}")
loaded=$("$nm" -A --defined-only "${objects[@]}" | grep ' _GLOBAL__sub_I_' | cut -d: -f1 | sort -u || true)
status=0
for object in $(grep -E ' (__cxa_atexit|atexit)$' <<<"$undefined" | cut -d: -f1 | sort -u); do
  echo "${object##*.dir/} registers a destructor to run at exit"
  status=1
done
if [ $windows -eq 0 ]; then
  for object in $(grep '__cxa_guard_acquire' <<<"$undefined" | cut -d: -f1 | sort -u); do
    if ! grep -qxF "$object" <<<"$loaded"; then
      echo "${object##*.dir/} makes a static at its first use and nothing at load:"
      "$nm" -C "$object" | grep 'guard variable' | sed 's/^/  /' || true
      status=1
    fi
  done
fi
if [ $status -eq 0 ]; then
  if [ $windows -eq 0 ]; then
    echo "${#objects[@]} objects: no destructor at exit, every static made at first use is made at load"
  else
    echo "${#objects[@]} objects: no destructor at exit"
  fi
fi
exit $status
