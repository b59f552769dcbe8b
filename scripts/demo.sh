#!/usr/bin/env bash
# Sets up what is missing, builds, and converts the sample networks in
# examples/ to every target, through the command-line host, as any host
# program calls the library: the Ketmar sample to K9.12 down to K9.7 with the
# Ketmar library, the Dorv sample to D8.12 down to D8.7 with the Dorv one.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" "$root/build" || exit 1

tool="$root/build/tools/norvath-convert"
lib="$root/build/libnorvath-ketmar.so"
dorvlib="$root/build/libnorvath-dorv.so"
out="$root/build/demo-out"
sample="$root/examples/sample-k912.knf"

run() {
  echo "\$ norvath-convert $(basename "$lib") $*"
  "$tool" "$lib" "$@"
  local rc=$?
  echo "(result $rc)"
  echo
  return $rc
}

status=0
for tag in K9.12 K9.11 K9.10 K9.9 K9.8 K9.7; do
  name="sample-${tag/./_}.knf"
  if run "$sample" "$out" "$name" "$tag"; then
    echo "wrote $out/$name: $(wc -l <"$out/$name") lines, first line $(head -n1 "$out/$name" | tr -d '\r')"
    echo
  else
    status=1
  fi
done

# A tag that is no target is refused before the input is opened.
run "$sample" "$out" refused.knf K9.6

# The Dorv sample through the Dorv library.
lib="$dorvlib"
sample="$root/examples/sample-d812.dnf"
for tag in D8.12 D8.11 D8.9 D8.8 D8.7; do
  name="sample-${tag/./_}.dnf"
  if run "$sample" "$out" "$name" "$tag"; then
    echo "wrote $out/$name: $(wc -l <"$out/$name") lines, first line $(head -n1 "$out/$name" | tr -d '\r')"
    echo
  else
    status=1
  fi
done
exit $status
