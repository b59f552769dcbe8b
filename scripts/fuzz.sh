#!/usr/bin/env bash
# Builds the two fuzz targets of each product, Ketmar and Dorv (clang++,
# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer), and runs
# the four one after the other, each for a quarter of the time:
#   norvath_<product>_load_fuzzer     the load path, then composing in memory
#   norvath_<product>_convert_fuzzer  the exported function, its results and messages
#
#   scripts/fuzz.sh SECONDS [WORKERS]      (WORKERS: parallel processes, default 1)
#
# The seed corpus build-fuzz/seeds/<product> is refreshed from the product's
# fixtures under tests/data/<product>; each product has its own dictionary
# (fuzz/<product>.dict). The inputs each fuzzer finds go to
# build-fuzz/corpus/<product>-<target> and a crashing input to
# build-fuzz/artifacts. Exits non-zero on a finding.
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
products=(ketmar dorv)
targets=(load convert)
fuzzers=()
for product in "${products[@]}"; do
  for target in "${targets[@]}"; do fuzzers+=("norvath_${product}_${target}_fuzzer"); done
done
cmake --build "$dir" --target "${fuzzers[@]}"

# Seeds: every fixture of the product (Ketmar *.knf, Dorv *.dnf), named after
# its folder and file.
declare -A extension=([ketmar]=knf [dorv]=dnf)
for product in "${products[@]}"; do
  seeds="$dir/seeds/$product"
  data="$root/tests/data/$product"
  mkdir -p "$seeds"
  find "$seeds" -type f -delete
  while IFS= read -r -d '' f; do
    rel="${f#"$data/"}"
    cp "$f" "$seeds/${rel//\//_}"
  done < <(find "$data" -type f -name "*.${extension[$product]}" -print0)
done

# The entropic schedule is off: with the tens of thousands of coverage
# features these readers give, its bookkeeping took 70% of the time (profiled
# with clang 14), and the plain schedule runs about 2.5 times as many inputs.
artifacts="$dir/artifacts"
mkdir -p "$artifacts"
parallel=()
[ "$workers" -gt 1 ] && parallel=(-fork="$workers")
# The time is split, not added: each of the four runs gets a quarter.
runs=$((${#products[@]} * ${#targets[@]}))
share=$(((seconds + runs - 1) / runs))
for product in "${products[@]}"; do
  seeds="$dir/seeds/$product"
  for target in "${targets[@]}"; do
    work="$dir/corpus/$product-$target"
    mkdir -p "$work"
    echo "== fuzzing: $product $target for ${share}s with $workers worker(s) ($(find "$seeds" -type f | wc -l) seeds, $(find "$work" -type f | wc -l) kept inputs)"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
      "$dir/fuzz/norvath_${product}_${target}_fuzzer" "$work" "$seeds" "${parallel[@]}" \
      -dict="$root/fuzz/$product.dict" \
      -entropic=0 \
      -max_total_time="$share" \
      -max_len=65536 \
      -timeout=10 \
      -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/$product-$target-" \
      -print_final_stats=1
  done
done
