#!/usr/bin/env bash
# The seeds fuzz/seedcut.awk cuts from a fixture lose nothing of it and keep
# what loads loadable: every line of the fixture is in one of its seeds, each
# seed is its lines in the fixture's order, and when the fixture loads, each
# seed loads too (its objects find the nodes and the objects they refer to).
#   check_seedcut.sh <norvath-convert> <library> <extension> <tag> <fixture>...
set -euo pipefail
convert="$1"
lib="$2"
ext="$3"
tag="$4"
shift 4
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
count=0
for fixture in "$@"; do
  count=$((count + 1))
  name="$count-$(basename "$fixture" ".$ext")"
  mkdir -p "$work/$name"
  awk -v out="$work/$name/cut" -v ext=".$ext" -v budget=4096 -f "$here/fuzz/seedcut.awk" "$fixture"
  seeds=("$work/$name"/cut.*"$ext")
  # Every line of the fixture in some seed.
  if ! cat "${seeds[@]}" | sort -u | comm -23 <(sort -u "$fixture") - | cmp -s - /dev/null; then
    echo "$fixture: lines in none of its seeds:"
    cat "${seeds[@]}" | sort -u | comm -23 <(sort -u "$fixture") - | head -5
    status=1
  fi
  loads=0
  "$convert" "$lib" "$fixture" "$work/out" "out.$ext" "$tag" >/dev/null 2>&1 || loads=$?
  for seed in "${seeds[@]}"; do
    # A seed's lines in the fixture's order: each is a subsequence of it.
    if ! awk 'NR == FNR { want[++n] = $0; next } FNR == 1 { i = 1 } i <= n && $0 == want[i] { i++ }
              END { exit i <= n }' "$seed" "$fixture"; then
      echo "$seed: not the fixture's lines in their order"
      status=1
    fi
    if [ "$loads" -eq 0 ]; then
      result=0
      "$convert" "$lib" "$seed" "$work/out" "out.$ext" "$tag" >"$work/messages" 2>&1 || result=$?
      if [ "$result" -ne 0 ]; then
        echo "$seed of $fixture: result $result"
        head -5 "$work/messages"
        status=1
      fi
    fi
  done
  echo "$fixture: ${#seeds[@]} seeds"
done
exit "$status"
