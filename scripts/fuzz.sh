#!/usr/bin/env bash
# Builds the two fuzz targets of the Ketmar build (clang++, libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs them one after
# the other, each for half the time:
#   norvath_load_fuzzer     the load path, then composing in memory
#   norvath_convert_fuzzer  the exported function, its results and messages
#
#   scripts/fuzz.sh SECONDS [WORKERS]      (WORKERS: parallel processes, default 1)
#
# The seed corpus build-fuzz/seeds is refreshed from the fixtures under
# tests/data/ketmar; the inputs each fuzzer finds go to build-fuzz/corpus/<target>
# and a crashing input to build-fuzz/artifacts. Exits non-zero on a finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  echo "usage: $0 SECONDS [WORKERS]" >&2
  exit 64
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[[ "$1" =~ ^[1-9][0-9]*$ ]] || usage
seconds="$1"
workers="${2:-1}"
[[ "$workers" =~ ^[1-9][0-9]*$ ]] || usage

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
cmake --build "$dir" --target norvath_load_fuzzer norvath_convert_fuzzer

# Seeds: every Ketmar fixture, named after its folder and file.
seeds="$dir/seeds"
mkdir -p "$seeds"
find "$seeds" -type f -name '*.knf' -delete
while IFS= read -r -d '' f; do
  rel="${f#"$root/tests/data/ketmar/"}"
  cp "$f" "$seeds/${rel//\//_}"
done < <(find "$root/tests/data/ketmar" -type f -name '*.knf' -print0)

# The entropic schedule is off: with the tens of thousands of coverage
# features these readers give, its bookkeeping took 70% of the time (profiled
# with clang 14), and the plain schedule runs about 2.5 times as many inputs.
artifacts="$dir/artifacts"
mkdir -p "$artifacts"
parallel=()
[ "$workers" -gt 1 ] && parallel=(-fork="$workers")
half=$(((seconds + 1) / 2))
for target in load convert; do
  work="$dir/corpus/$target"
  mkdir -p "$work"
  echo "== fuzzing: $target for ${half}s with $workers worker(s) ($(find "$seeds" -type f | wc -l) seeds, $(find "$work" -type f | wc -l) kept inputs)"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
    "$dir/fuzz/norvath_${target}_fuzzer" "$work" "$seeds" "${parallel[@]}" \
    -dict="$root/fuzz/keyword.dict" \
    -entropic=0 \
    -max_total_time="$half" \
    -max_len=65536 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$target-" \
    -print_final_stats=1
done
