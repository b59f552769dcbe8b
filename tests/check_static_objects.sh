#!/usr/bin/env bash
# The process-wide objects of a product's units outlive every call: no unit
# registers a destructor to run at exit (the C library runs those before the
# exit handlers a host registered earlier, which may still call), and a unit
# whose function-local statics are made at first use also has work done when
# the library is loaded, where those objects are made before any host thread
# can call in or fork (platform/madeonce.h). The extras, which no call
# reaches, are left out.
#   check_static_objects.sh <object files of the product's units...>
set -euo pipefail
objects=()
for object in "$@"; do
  case "$object" in */extras/*) ;; *) objects+=("$object") ;; esac
done
# One line per object and symbol: "<object>: <symbol line>".
undefined=$(nm -A -u "${objects[@]}")
loaded=$(nm -A --defined-only "${objects[@]}" | grep ' _GLOBAL__sub_I_' | cut -d: -f1 | sort -u || true)
status=0
for object in $(grep '__cxa_atexit' <<<"$undefined" | cut -d: -f1 | sort -u); do
  echo "${object##*.dir/} registers a destructor to run at exit"
  status=1
done
for object in $(grep '__cxa_guard_acquire' <<<"$undefined" | cut -d: -f1 | sort -u); do
  if ! grep -qxF "$object" <<<"$loaded"; then
    echo "${object##*.dir/} makes a static at its first use and nothing at load:"
    nm -C "$object" | grep 'guard variable' | sed 's/^/  /' || true
    status=1
  fi
done
[ $status -eq 0 ] && echo "${#objects[@]} objects: no destructor at exit, every static made at first use is made at load"
exit $status
