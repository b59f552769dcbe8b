#!/usr/bin/env bash
# Conversion benchmark. In one run on this machine it:
#   - builds a Release tree of its own (build-bench),
#   - writes synthetic K9.12 networks of about 10^4, 10^5 and 10^6 objects
#     (tools/norvath-gen, fixed seed, so the same bytes every time),
#   - times a plain `cp` of each file through the page cache (the cost of
#     reading and writing those bytes) and the conversion K9.12 -> K9.12
#     through norvath-convert, several runs each, and takes the medians,
#   - times the phases of the largest conversion apart (tools/norvath-phases:
#     read, lost-object report, GUID repair, compose, write, release; the
#     medians of the same runs),
#   - prints a table and writes it to bench/results.md, above the runs
#     before it, which the file keeps under "## History".
# With BENCH_PRODUCT=dorv it measures the Dorv library the same way on the
# Dorv form of the networks (norvath-gen --dorv, D8.12 -> D8.12), without the
# phases and the corner line (their tools read Ketmar files), and writes its
# table under "## Dorv" in the same file, the Ketmar table kept above it.
#
#   scripts/bench.sh [runs]          (default 5 runs per measurement)
#
# Environment: BENCH_PRODUCT (ketmar or dorv, default ketmar), BENCH_BUILD (build dir), BENCH_DATA (scratch dir for the
# networks, default <build dir>/bench-data), BENCH_OUT (table file),
# BENCH_SIZES (object counts, default "10000 100000 1000000"), BENCH_JOBS
# (parallel compile jobs, default 4), BENCH_CORNERS (corners of the one
# long corner line, default 1000000).
#
# The largest conversion needs about 3 GB of memory and ~1.5 GB of disk.
# This is a benchmark, not a test: nothing here is part of CTest.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
build="${BENCH_BUILD:-$root/build-bench}"
data="${BENCH_DATA:-$build/bench-data}"
out="${BENCH_OUT:-$root/bench/results.md}"
sizes="${BENCH_SIZES:-10000 100000 1000000}"
jobs="${BENCH_JOBS:-4}"
product="${BENCH_PRODUCT:-ketmar}"
case "$product" in
  ketmar) tag=K9.12 ext=knf genflag=() ;;
  dorv) tag=D8.12 ext=dnf genflag=(--dorv) ;;
  *) echo "BENCH_PRODUCT must be ketmar or dorv" >&2; exit 64 ;;
esac

case "$runs" in '' | *[!0-9]* | 0) echo "runs must be a positive number" >&2; exit 64 ;; esac

# /usr/bin/time (GNU time) measures the peak resident memory.
if [ ! -x /usr/bin/time ]; then
  echo "Installing: time"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq time
fi

"$root/scripts/setup.sh"

gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
echo "Building (Release) in $build ..."
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DNORVATH_TESTS=OFF \
         -DNORVATH_COMPILE_JOBS="$jobs" &&
       cmake --build "$build" --target "norvath-$product" norvath-convert norvath-gen norvath-phases; } >"$build/bench-build.log" 2>&1; then
  tail -30 "$build/bench-build.log" >&2
  echo "build failed (log: $build/bench-build.log)" >&2
  exit 1
fi

lib="$build/libnorvath-$product.so"
convert="$build/tools/norvath-convert"
generate="$build/tools/norvath-gen"
phases="$build/tools/norvath-phases"
mkdir -p "$data" "$(dirname "$out")"

now_ns() { date +%s%N; }

# The median of the numbers on stdin.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Converts $1 to its own version (K9.12 or D8.12) `runs` times into the array times (ns) and the
# peak resident memory of each run into peaks (KB). The output dir is emptied
# before every run so no run pays for a backup of the previous output.
convert_runs() {
  local file="$1" r t0 t1 rc
  times=()
  peaks=()
  for ((r = 0; r < runs; r++)); do
    rm -rf "$data/out"
    mkdir -p "$data/out"
    t0=$(now_ns)
    set +e
    /usr/bin/time -f "%M" -o "$data/rss.txt" "$convert" "$lib" "$file" "$data/out" "out.$ext" "$tag" >"$data/log.txt" 2>&1
    rc=$?
    set -e
    t1=$(now_ns)
    if [ "$rc" -ne 0 ] || [ -s "$data/log.txt" ]; then
      echo "conversion of $file failed (result $rc):" >&2
      head -20 "$data/log.txt" >&2
      exit 1
    fi
    times+=($((t1 - t0)))
    peaks+=("$(tail -1 "$data/rss.txt")")
  done
  rm -rf "$data/out"
}

declare -A objects bytes copy_s conv_s rss_kb
for n in $sizes; do
  file="$data/net-$n.$ext"
  info="$("$generate" "${genflag[@]}" --objects "$n" "$file")"
  objects[$n]="$(sed -n 's/^[^:]*: \([0-9]*\) objects.*/\1/p' <<<"$info")"
  bytes[$n]="$(stat -c %s "$file")"
  echo "$info"
  cat "$file" >/dev/null  # into the page cache

  # Copy baseline.
  times=()
  for ((r = 0; r < runs; r++)); do
    rm -f "$data/copy.$ext"
    t0=$(now_ns)
    cp "$file" "$data/copy.$ext"
    t1=$(now_ns)
    times+=($((t1 - t0)))
  done
  rm -f "$data/copy.$ext"
  copy_s[$n]="$(printf '%s\n' "${times[@]}" | median | awk '{ printf "%.4f", $1 / 1e9 }')"

  convert_runs "$file"
  conv_s[$n]="$(printf '%s\n' "${times[@]}" | median | awk '{ printf "%.4f", $1 / 1e9 }')"
  rss_kb[$n]="$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)"
  echo "  copy ${copy_s[$n]} s, conversion ${conv_s[$n]} s, peak RSS ${rss_kb[$n]} KB"
done

set -- $sizes
eval "largest=\${$#}"
if [ "$product" = ketmar ]; then
# The phases of the largest conversion: each phase's median over the runs.
phase_names=("read" "report" "GUID repair" "compose" "write" "release" "total")
declare -A phase_runs
for ((r = 0; r < runs; r++)); do
  rm -rf "$data/out"
  mkdir -p "$data/out"
  "$phases" "$data/net-$largest.knf" "$data/out/out.knf" >"$data/phases.txt"
  for name in "${phase_names[@]}"; do
    phase_runs[$name]+="$(awk -v n="$name" '{ v = $NF; $NF = ""; sub(/ +$/, ""); if ($0 == n) print v }' "$data/phases.txt") "
  done
done
rm -rf "$data/out"
declare -A phase_s
for name in "${phase_names[@]}"; do
  phase_s[$name]="$(tr ' ' '\n' <<<"${phase_runs[$name]}" | grep . | median | awk '{ printf "%.3f", $1 }')"
done
echo "phases of ${objects[$largest]} objects: $(for name in "${phase_names[@]}"; do printf '%s %s s, ' "$name" "${phase_s[$name]}"; done)"

# One link whose drawing has 10^6 corners on one line (BENCH_CORNERS): the
# corner list is read token by token, so its time must stay linear in the
# line's length.
corners="${BENCH_CORNERS:-1000000}"
cfile="$data/corners-$corners.knf"
{
  printf 'K9.12\r\nNETWORK\r\n\r\n[SHEET]\r\n#General GUID:{000000AA-0000-4000-8000-000000000000} Name:Main\r\n[]\r\n\r\n[NODE]\r\n'
  for k in 1 2; do
    printf '#General GUID:{0000000%d-0000-4000-8000-000000000000} Name:N%d Unom:10\r\n' "$k" "$k"
    printf '#Presentation Sheet:{000000AA-0000-4000-8000-000000000000} X:%d Y:0\r\n' $(((k - 1) * 200))
  done
  printf '[]\r\n\r\n[LINK]\r\n#General GUID:{00000010-0000-4000-8000-000000000000} Node1:{00000001-0000-4000-8000-000000000000} '
  printf 'Node2:{00000002-0000-4000-8000-000000000000} Name:L SwitchState1:1 SwitchState2:1\r\n'
  printf "#Presentation Sheet:{000000AA-0000-4000-8000-000000000000} FirstCorners:'{"
  awk -v n="$corners" 'BEGIN { for (i = 0; i < n; i++) printf "(%d %d) ", (i % 1000) * 20, int(i / 1000) * 20 }'
  printf "}' SecondCorners:'{(200 0) }'\r\n[]\r\n"
} >"$cfile"
cat "$cfile" >/dev/null
convert_runs "$cfile"
corner_s="$(printf '%s\n' "${times[@]}" | median | awk '{ printf "%.3f", $1 / 1e9 }')"
corner_mb="$(stat -c %s "$cfile" | awk '{ printf "%.1f", $1 / 1e6 }')"
echo "corner line: $corners corners ($corner_mb MB) in ${corner_s} s"
fi

# The table.
# The table of this run.
{
  echo "Conversion $tag -> $tag through norvath-convert, Release build, median of $runs runs"
  echo "($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(uname -m); sizes are the generated networks)."
  echo
  echo "| objects | input MB | copy s | convert s | MB/s | convert/copy | peak RSS MB | RSS bytes per input byte |"
  echo "|--------:|---------:|-------:|----------:|-----:|-------------:|------------:|-------------------------:|"
  for n in $sizes; do
    awk -v o="${objects[$n]}" -v b="${bytes[$n]}" -v c="${copy_s[$n]}" -v t="${conv_s[$n]}" -v k="${rss_kb[$n]}" 'BEGIN {
      mb = b / 1e6
      printf "| %d | %.1f | %.4f | %.3f | %.1f | %.1f | %.0f | %.1f |\n", o, mb, c, t, mb / t, (c > 0 ? t / c : 0), k * 1024 / 1e6, k * 1024 / b }'
  done
  set -- $sizes
  if [ "$product" = ketmar ] && [ $# -ge 2 ]; then
    eval "big=\${$#}"
    eval "mid=\${$(($# - 1))}"
    echo
    awk -v tb="${conv_s[$big]}" -v tm="${conv_s[$mid]}" -v ob="${objects[$big]}" -v om="${objects[$mid]}" \
      -v bb="${bytes[$big]}" -v bm="${bytes[$mid]}" 'BEGIN {
      printf "Scaling: time(%d objects) / time(%d objects) = %.2f (objects x%.2f, bytes x%.2f; goal <= 10.5).\n", ob, om, tb / tm, ob / om, bb / bm }'
    awk -v t="${conv_s[$big]}" -v c="${copy_s[$big]}" 'BEGIN {
      printf "Throughput: conversion / copy on the largest file = %.1f (goal <= 12).\n", t / c }'
    awk -v k="${rss_kb[$big]}" -v b="${bytes[$big]}" 'BEGIN {
      printf "Memory: peak RSS per input byte on the largest file = %.1f (goal <= 5).\n", k * 1024 / b }'
  fi
  if [ "$product" = ketmar ]; then
  echo
  echo "Phases of the largest conversion (${objects[$largest]} objects, tools/norvath-phases, one process, median of $runs runs; read is without the lost-object report):"
  echo
  echo "| read s | report s | GUID repair s | compose s | write s | release s | total s |"
  echo "|-------:|---------:|--------------:|----------:|--------:|----------:|--------:|"
  printf '|'
  for name in "${phase_names[@]}"; do printf ' %s |' "${phase_s[$name]}"; done
  echo
  echo
  echo "Corner line: one link drawn with $corners corners on one line ($corner_mb MB), converted in $corner_s s."
  fi
} >"$out.run"
# The file: the latest Ketmar run, under "## Dorv" the latest Dorv run, under
# "## History" the runs before them, newest first. This run takes its
# product's place; the run it replaces goes to the top of the history.
part() {  # $1: ketmar, dorv or history; the lines of that part of the file
  [ -f "$out" ] || return 0
  awk -v want="$1" '
    /^## Dorv$/ { at = "dorv"; skip = 1; next }
    /^## History$/ { at = "history"; skip = 1; next }
    skip && /^$/ { skip = 0; next }
    { skip = 0; if ((at == "" ? "ketmar" : at) == want) print }' "$out" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}
{
  if [ "$product" = ketmar ]; then cat "$out.run"; else part ketmar; fi
  dorv_part="$(if [ "$product" = dorv ]; then cat "$out.run"; else part dorv; fi)"
  if [ -n "$dorv_part" ]; then
    echo
    echo "## Dorv"
    echo
    printf '%s\n' "$dorv_part"
  fi
  history="$(
    part "$product"
    h="$(part history)"
    if [ -n "$h" ]; then
      echo
      printf '%s\n' "$h"
    fi
  )"
  if [ -n "$(tr -d '[:space:]' <<<"$history")" ]; then
    echo
    echo "## History"
    echo
    printf '%s\n' "$history" | sed '/./,$!d'
  fi
} >"$out.tmp"
rm -f "$out.run"
mv "$out.tmp" "$out"
echo
cat "$out"
echo
echo "Written to $out"
