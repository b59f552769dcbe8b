#!/usr/bin/env bash
# A call never ends its host for want of memory, and a network that converts
# under one limit converts under every larger one. Under an address-space
# limit (ulimit -v) from <from> MB up to <to> MB in steps of 32 MB,
# norvath-convert (a host that links only the C library and opens the
# library by path, as a C host does) converts one network; at every limit:
#   - its exit is the call's result 0, 1 or 2: no signal, and no 127 (the C
#     library ends a process with 127 when it cannot allocate a thread's
#     thread-local data);
#   - a result 1 or 2 prints its message; the output and its backup, written
#     with known bytes before, are as they were, and nothing else is in the
#     output's directory;
#   - a result 0 keeps the earlier output as the backup, writes what a
#     conversion without a limit writes (but for its "#Network" line: the
#     network's new GUID and the save time), and no temporary name of the
#     save is left either;
#   - above the first limit with result 0 every result is 0;
#   - from <fits> MB on the result is 0 (an empty <fits>: no such limit).
#   check_address_space.sh <norvath-convert> <library> <network> <tag> <from MB> <to MB> [<fits MB>]
#
# With --held, the host is tests/entry/held_host, which maps address space
# of its own before it converts, and the sweep is made once for each amount
# it holds, the first of them 0: holding H MB, from <from> + H to <to> + H
# MB, and from H + 96 MB above the first result 0 of the sweep holding
# nothing on, the result is 0.
#   check_address_space.sh --held <MB>[,<MB>...] <held_host> <library> <network> <tag> <from MB> <to MB> [<fits MB>]
set -uo pipefail
held_list=""
if [ "${1:-}" = --held ]; then
  held_list="${2:-}"
  shift 2 || true
fi
[ $# -ge 6 ] || {
  echo "usage: $0 [--held <MB>[,<MB>...]] <norvath-convert or held_host> <library> <network> <tag> <from MB> <to MB> [<fits MB>]" >&2
  exit 64
}
convert="$1"
lib="$2"
network="$3"
tag="$4"
from="$5"
to="$6"
fits="${7:-}"
ext="${network##*.}"
backup_ext="~${ext}"
work="$(mktemp -d "${TMPDIR:-/tmp}/norvath-address-space.XXXXXX")"
trap 'rm -rf "$work"' EXIT
out="$work/out"
mkdir -p "$out"
printf 'the earlier output\n' >"$work/earlier-output"
printf 'the earlier backup\n' >"$work/earlier-backup"
output="$out/net.$ext"
backup="$out/net.$backup_ext"

failed=0
fail() {
  echo "  $1"
  failed=$((failed + 1))
}

# The network's lines but the "#Network" one, which every conversion writes anew.
network_less() { grep -av '^#Network ' "$1"; }

# The host's command: norvath-convert, or held_host holding its amount.
host=("$convert")

mkdir -p "$work/alone"
[ -z "$held_list" ] || host+=(0)
"${host[@]}" "$lib" "$network" "$work/alone" "net.$ext" "$tag" >/dev/null || {
  echo "the conversion without a limit failed"
  exit 1
}
network_less "$work/alone/net.$ext" >"$work/alone.lines"

# One sweep from $1 to $2 MB; $3, where not empty, the limit from which the
# result is 0. Sets first_zero.
sweep() {
  local from="$1" to="$2" fits="$3" mb
  first_zero=""
  for ((mb = from; mb <= to; mb += 32)); do
    rm -rf "$out"
    mkdir -p "$out"
    cp "$work/earlier-output" "$output"
    cp "$work/earlier-backup" "$backup"
    printed="$( (ulimit -v $((mb * 1024)) && exec "${host[@]}" "$lib" "$network" "$out" "net.$ext" "$tag") 2>&1)"
    rc=$?
    first="$(printf '%s\n' "$printed" | head -n 1)"
    echo "$mb MB: $rc ${first:0:80}"
    case $rc in
      0)
        cmp -s "$work/earlier-output" "$backup" || fail "$mb MB: result 0, but the backup is not the earlier output"
        network_less "$output" | cmp -s - "$work/alone.lines" ||
          fail "$mb MB: result 0, but the output is not what a conversion without a limit writes"
        [ -n "$first_zero" ] || first_zero=$mb
        ;;
      1 | 2)
        case "$first" in
          "Failed to load network file: "* | "Failed to save network file to: "* | "Exception occurred: "*) ;;
          *) fail "$mb MB: result $rc without its message" ;;
        esac
        cmp -s "$work/earlier-output" "$output" || fail "$mb MB: result $rc, but the output changed"
        cmp -s "$work/earlier-backup" "$backup" || fail "$mb MB: result $rc, but the backup changed"
        ;;
      *)
        fail "$mb MB: exit $rc (the call's results are 0, 1 and 2)"
        ;;
    esac
    left="$(cd "$out" && find . -mindepth 1 ! -name "net.$ext" ! -name "net.$backup_ext" -printf '%P ')"
    [ -z "$left" ] || fail "$mb MB: result $rc, and the output's directory also holds: $left"
    if [ -n "$fits" ] && [ "$mb" -ge "$fits" ] && [ $rc -ne 0 ]; then
      fail "$mb MB: result $rc; the network converts from $fits MB on"
    elif [ -n "$first_zero" ] && [ $rc -ne 0 ]; then
      fail "$mb MB: result $rc; the network converted under $first_zero MB"
    fi
  done
}

if [ -z "$held_list" ]; then
  sweep "$from" "$to" "$fits"
  summary="result 0 from ${first_zero:-no limit} MB on"
else
  IFS=, read -ra amounts <<<"$held_list"
  [ "${amounts[0]}" = 0 ] || { echo "the first amount held is 0" >&2; exit 64; }
  summary=""
  lone=""
  for held in "${amounts[@]}"; do
    echo "holding $held MB:"
    host=("$convert" "$held")
    if [ "$held" = 0 ]; then
      sweep "$from" "$to" "$fits"
      lone="$first_zero"
      [ -n "$lone" ] || fail "holding nothing, no result 0 up to $to MB"
    else
      sweep $((from + held)) $((to + held)) "${lone:+$((lone + held + 96))}"
    fi
    summary+="${summary:+, }holding $held MB from ${first_zero:-no limit} MB"
  done
  summary="result 0 $summary on"
fi

if [ $failed -ne 0 ]; then
  echo "$failed failed"
  exit 1
fi
echo "every limit from $from to $to MB: a result and its message, nothing changed by a failed call," \
  "$summary"
