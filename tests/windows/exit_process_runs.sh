#!/usr/bin/env bash
# Runs the ExitProcess host (exit_process_host.c, with its probe
# exit_probe.c) under wine <runs> times with a DLL of the library and as
# often with the control DLL (control_dll.c), a few at once, each run with
# its own delay before the exit and a timeout: every run of the library must
# end with the host's exit code 77 (99: the DLL called a function of the
# system at its detach, which the run's log names), and no more of them may
# hang than of the control's.
#   exit_process_runs.sh <runs> <at once> <timeout s> <wine-run.sh> <host.exe>
#                        <probe> main|handler <work dir> <library>
#                        <control library> <network> <tag>
set -euo pipefail
if [ $# -ne 12 ]; then
  echo "usage: $0 <runs> <at once> <timeout s> <wine-run.sh> <host.exe> <probe> main|handler" \
    "<work dir> <library> <control library> <network> <tag>" >&2
  exit 64
fi
runs=$1 at_once=$2 limit=$3 wine_run=$4 host=$5 probe=$6 mode=$7 work=$8 library=$9 control=${10} network=${11} tag=${12}
rm -rf "$work"
mkdir -p "$work"

# One run: <kind> <index>; its exit code (124 when it hung) in <work>/<kind>-<index>.rc.
run() {
  local kind=$1 index=$2 dll
  [ "$kind" = library ] && dll=$library || dll=$control
  # The delays step through the first 1.2 s of converting, where a call
  # of the 10^5-object network reads, checks and writes.
  local delay=$(((index * 37) % 1200)) dir="$work/$kind-$index" rc=0
  mkdir -p "$dir"
  timeout -k 5 "$limit" "$wine_run" "$host" "$probe" "$dll" "$network" "$tag" "$dir" "$mode" "$delay" \
    >"$dir.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$kind-$index.rc"
  rm -rf "$dir"
}
export -f run
export work library control limit wine_run host probe network tag mode

for ((index = 1; index <= runs; ++index)); do
  printf 'library %d\ncontrol %d\n' "$index" "$index"
done | xargs -P "$at_once" -L 1 bash -c 'run "$0" "$1"'

status=0
declare -A hangs=([library]=0 [control]=0)
for kind in library control; do
  for ((index = 1; index <= runs; ++index)); do
    rc=$(cat "$work/$kind-$index.rc")
    case "$rc" in
      77) ;;
      124 | 137) hangs[$kind]=$((hangs[$kind] + 1)) ;;
      *)
        echo "$kind run $index ended with exit code $rc:"
        sed 's/^/  /' "$work/$kind-$index.log"
        status=1
        ;;
    esac
  done
done
echo "ExitProcess from $mode: ${hangs[library]} of $runs runs of $(basename "$library") hung," \
  "${hangs[control]} of $runs of the control"
if ((hangs[library] > hangs[control])); then
  echo "more runs of the library hung than of the control"
  status=1
fi
exit $status
