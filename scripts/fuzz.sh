#!/usr/bin/env bash
# Builds the load fuzzer of the Ketmar build (clang++, libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it.
#   scripts/fuzz.sh SECONDS
# The seed corpus build-fuzz/seeds is refreshed from the fixtures under
# tests/data/ketmar; the inputs the fuzzer finds go to build-fuzz/corpus and
# a crashing input to build-fuzz/artifacts. Exits non-zero on a finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -ne 1 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 SECONDS" >&2
  exit 64
fi
seconds="$1"

"$root/scripts/setup.sh" fuzz
cxx="${NORVATH_FUZZ_CXX:-clang++}"
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz: $cxx not found (the fuzzer needs clang++ with libFuzzer)" >&2
  exit 2
fi

dir="$root/build-fuzz"
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
CXX="$cxx" cmake -S "$root" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNORVATH_FUZZ=ON -DNORVATH_TESTS=OFF -DNORVATH_COMPILE_JOBS="${NORVATH_COMPILE_JOBS:-8}" >/dev/null
cmake --build "$dir" --target norvath_load_fuzzer

# Seeds: every Ketmar fixture, named after its folder and file.
seeds="$dir/seeds"
mkdir -p "$seeds"
find "$seeds" -type f -name '*.knf' -delete
while IFS= read -r -d '' f; do
  rel="${f#"$root/tests/data/ketmar/"}"
  cp "$f" "$seeds/${rel//\//_}"
done < <(find "$root/tests/data/ketmar" -type f -name '*.knf' -print0)

work="$dir/corpus"
artifacts="$dir/artifacts"
mkdir -p "$work" "$artifacts"
echo "== fuzzing the load path for ${seconds}s ($(find "$seeds" -type f | wc -l) seeds, $(find "$work" -type f | wc -l) kept inputs)"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
  "$dir/fuzz/norvath_load_fuzzer" "$work" "$seeds" \
  -dict="$root/fuzz/keyword.dict" \
  -max_total_time="$seconds" \
  -max_len=16384 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" \
  -print_final_stats=1
