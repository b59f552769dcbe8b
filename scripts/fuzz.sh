#!/usr/bin/env bash
# Builds the fuzz tree, the two fuzz targets of each product, Ketmar and Dorv
# (clang++, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer),
# with the tools beside them, and runs the four fuzz targets one after the
# other, each for a quarter of the time:
#   norvath_<product>_load_fuzzer     the load path, then composing in memory
#   norvath_<product>_convert_fuzzer  the exported function, its results and messages
#
#   scripts/fuzz.sh SECONDS [WORKERS]      (WORKERS: parallel processes, default 1)
#
# The seed corpus build-fuzz/seeds/<product> is refreshed from the product's
# fixtures under tests/data/<product>; each product has its own dictionary
# (fuzz/<product>.dict). The inputs each fuzzer finds go to
# build-fuzz/corpus/<product>-<target> and a crashing input to
# build-fuzz/artifacts. WORKERS processes fuzz side by side, each on its
# own the whole time, sharing the corpus (libFuzzer's -jobs and -workers;
# its -fork mode restarts a process every few seconds and merges, which
# cost a third of the runs); their logs go to build-fuzz/logs/<product>-
# <target>. After each run a line tells its runs per second per worker and
# its coverage at the start and at the end. Exits non-zero on a finding.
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
  -DNORVATH_FUZZ=ON -DNORVATH_TESTS=OFF -DNORVATH_COMPILE_JOBS="${NORVATH_COMPILE_JOBS:-$("$root/scripts/jobs.sh")}" >/dev/null
# The whole tree, so that this configuration keeps building as a whole: the
# tools link the instrumented core with the sanitizers' runtime
# (fuzz/CMakeLists.txt), a few compiles and links beside the fuzzers'.
cmake --build "$dir"
products=(ketmar dorv)
targets=(load convert)

# Seeds: every fixture of the product (Ketmar *.knf, Dorv *.dnf), named after
# its folder and file. A Ketmar fixture of more than 12 KB goes in as the
# smaller seeds fuzz/seedcut.awk cuts from it, a few sections each with the
# nodes and the objects they refer to: a run's time grows with its input, and
# the inputs kept grow out of the seeds (with the whole fixtures, up to 27 KB,
# the corpus averaged 13 KB within minutes). The cuts ran a fifth more inputs
# in the same time and reached the same coverage. Dorv's fixtures stay whole:
# none is larger than 17 KB.
declare -A extension=([ketmar]=knf [dorv]=dnf)
declare -A cutFrom=([ketmar]=12288)
for product in "${products[@]}"; do
  seeds="$dir/seeds/$product"
  data="$root/tests/data/$product"
  mkdir -p "$seeds"
  find "$seeds" -type f -delete
  while IFS= read -r -d '' f; do
    rel="${f#"$data/"}"
    name="${rel//\//_}"
    if [ -n "${cutFrom[$product]:-}" ] && [ "$(wc -c <"$f")" -gt "${cutFrom[$product]}" ]; then
      awk -v out="$seeds/${name%.*}" -v ext=".${extension[$product]}" -v budget=4096 -f "$root/fuzz/seedcut.awk" "$f"
    else
      cp "$f" "$seeds/$name"
    fi
  done < <(find "$data" -type f -name "*.${extension[$product]}" -print0)
done

# An allocation's and a release's stacks are kept 5 frames deep, not 30:
# unwinding and storing them at every allocation took an eighth of a run once
# the instrumentation was cut (fuzz/CMakeLists.txt), and a report still shows the full stack of the faulty access (run the
# saved input alone with ASAN_OPTIONS=malloc_context_size=30 for deeper ones).
# The entropic schedule is off: with the tens of thousands of coverage
# features these readers give, its bookkeeping took 70% of the time (profiled
# with clang 14), and the plain schedule runs about 2.5 times as many inputs.
artifacts="$dir/artifacts"
mkdir -p "$artifacts"

# The figures of one run from its workers' logs: runs per second per worker,
# and the coverage (libFuzzer's "cov:") when the seeds were read and at the end.
summary() {
  awk -v workers="$1" -v seconds="$2" '
    FNR == 1 { file++ }
    /INITED cov: / { for (i = 1; i <= NF; i++) if ($i == "cov:") { start[file] = $(i + 1) } }
    / cov: / { for (i = 1; i <= NF; i++) if ($i == "cov:") last[file] = $(i + 1) }
    /^stat::number_of_executed_units:/ { runs += $2 }
    END {
      s = 0; e = 0
      for (f in start) if (start[f] > s) s = start[f]
      for (f in last) if (last[f] > e) e = last[f]
      printf "%d runs in %d s: %d per second per worker (%d workers); coverage %d at the start, %d at the end\n",
             runs, seconds, runs / seconds / workers, workers, s, e
    }' "${@:3}"
}

# Workers look for each other's finds in the shared folder every 10 s.
# libFuzzer's default is every second, and each look lists the whole folder
# and reads the times of every input in it: listing a folder of 78,000
# inputs that way took a third of a second (a 20-minute run of six workers
# leaves folders of that size), a third of each worker's time. A single
# worker does not look at all: the only new inputs in the folder are its own.
reload=$((workers > 1 ? 10 : 0))

# The time is split, not added: each of the four runs gets a quarter.
runs=$((${#products[@]} * ${#targets[@]}))
share=$(((seconds + runs - 1) / runs))
failed=0
for product in "${products[@]}"; do
  seeds="$dir/seeds/$product"
  for target in "${targets[@]}"; do
    work="$dir/corpus/$product-$target"
    logs="$dir/logs/$product-$target"
    mkdir -p "$work" "$logs"
    find "$logs" -type f -delete
    echo "== fuzzing: $product $target for ${share}s with $workers worker(s) ($(find "$seeds" -type f | wc -l) seeds, $(find "$work" -type f | wc -l) kept inputs)"
    started=$SECONDS
    status=0
    # Each worker writes its log in the current directory (fuzz-<n>.log).
    (cd "$logs" &&
      ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:malloc_context_size=5:${ASAN_OPTIONS:-}" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
        "$dir/fuzz/norvath_${product}_${target}_fuzzer" "$work" "$seeds" \
        -jobs="$workers" -workers="$workers" -reload="$reload" \
        -dict="$root/fuzz/$product.dict" \
        -entropic=0 \
        -max_total_time="$share" \
        -max_len=65536 \
        -timeout=10 \
        -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$product-$target-" \
        -print_final_stats=1 >/dev/null 2>&1) || status=$?
    elapsed=$((SECONDS - started))
    echo "== $product $target: $(summary "$workers" "$((elapsed > 0 ? elapsed : 1))" "$logs"/fuzz-*.log)"
    if [ "$status" -ne 0 ]; then
      # The finding: the log of each worker that stopped on one.
      for log in "$logs"/fuzz-*.log; do
        grep -q -E "ERROR|runtime error" "$log" && tail -n 80 "$log"
      done
      echo "== $product $target: finding (exit status $status), inputs in $artifacts" >&2
      failed=1
    fi
  done
done
exit "$failed"
