#!/usr/bin/env bash
# Sets up what is missing, builds the two libraries and the command-line host
# (nothing else: no tests) in build-demo, and converts the sample networks in
# examples/ to every target through the host, as any host program calls the
# library: the Ketmar sample to K9.12 down to K9.7 with the Ketmar library,
# the Dorv sample to D8.12 down to D8.7 with the Dorv one.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-demo"
"$root/scripts/setup.sh" || exit 1
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DNORVATH_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" --target norvath-ketmar norvath-dorv norvath-convert || exit 1
echo

tool="$build/tools/norvath-convert"
lib="$build/libnorvath-ketmar.so"
dorvlib="$build/libnorvath-dorv.so"
out="$build/demo-out"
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
