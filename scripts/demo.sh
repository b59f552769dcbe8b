#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the command-line host against the
# Ketmar library (examples/ gets a sample network once a reader exists).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" "$root/build" || exit 1

tool="$root/build/tools/norvath-convert"
lib="$root/build/libnorvath-ketmar.so"
out="$root/build/demo-out"
sample="$root/examples/no-such-network.knf"

run() {
  echo "\$ norvath-convert libnorvath-ketmar.so $*"
  "$tool" "$lib" "$@"
  echo "(result $?)"
  echo
}

# This build has no reader or writer yet (no sample network either): every
# target is refused with result 3 before the input is opened.
run "$sample" "$out" sample-out.knf K9.99
run "$sample" "$out" sample-out.knf K9.6
run "$sample" "$out" sample-out.knf K9.12
