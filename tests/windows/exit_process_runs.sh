#!/usr/bin/env bash
# Runs the ExitProcess host (exit_process_host.c, with its probe
# exit_probe.c) under wine <runs> times with a DLL of the library and as
# often with the control DLL (control_dll.c), a few at once, each run with
# its own delay before the exit and a timeout: every run must end with the
# host's exit code 77 (99: the DLL called a function of the system at its
# detach, which the run's log names). Now and then wine itself ends a run
# otherwise: it hangs, dies of a signal as ExitProcess ends the threads (a
# SIGSEGV with nothing on the standard error), or ends with exit code 1 and
# nothing on it. Each was seen in 1 or 2 of the 320 runs of the four tests
# of a Windows leg, in runs of the control DLL as of the library's, though
# in none of 2,400 runs of the library's host beside the other tests of the
# leg. A fault of Windows code, the DLL's included, is no signal: wine
# reports it and the process ends with the exception's code. Such a try
# says nothing of the DLL, and the run is tried again, up to three times in
# all. A run that ends so every time fails, as a DLL whose detach waits
# would; so do more than 5 such tries of the library beyond those of the
# control: wine alone, at the worst rate seen (a try in 80), gives 6 in 40
# runs about once in 10^5 tests, and a detach that waits in one run of 5
# (the hangs of wine's msvcrt detach, before the probe, were 4 to 8 of 20)
# gives 10 on average. How many tries of each DLL ended so is printed.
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

# One run: <kind> <index>, tried up to three times; a line for each try in
# <work>/<kind>-<index>.tries, its exit code and what ended it: "hung" (124
# from timeout, 137 when it had to be killed), "signal" (any other code
# above 128), "silent" (exit code 1 with nothing on the standard error: the
# host writes why for each failure of its own, so wine ended before or after
# it, as when its loader finds an address it needs taken) or "host". The log
# of the last try is <work>/<kind>-<index>.log.
run() {
  local kind=$1 index=$2 dll
  [ "$kind" = library ] && dll=$library || dll=$control
  # The delays step through the first 1.2 s of converting, where a call
  # of the 10^5-object network reads, checks and writes.
  local delay=$(((index * 37) % 1200)) dir="$work/$kind-$index" rc end tries=0
  : >"$work/$kind-$index.tries"
  while :; do
    rc=0
    tries=$((tries + 1))
    rm -rf "$dir"
    mkdir -p "$dir"
    timeout -k 5 "$limit" "$wine_run" "$host" "$probe" "$dll" "$network" "$tag" "$dir" "$mode" "$delay" \
      >"$dir.log" 2>&1 || rc=$?
    if ((rc == 124 || rc == 137)); then
      end=hung
    elif ((rc > 128)); then
      end=signal
    elif ((rc == 1)) && [ ! -s "$dir.log" ]; then
      end=silent
    else
      end=host
    fi
    echo "$rc $end" >>"$work/$kind-$index.tries"
    if [ "$end" = host ] || ((tries == 3)); then break; fi
  done
  rm -rf "$dir"
}
export -f run
export work library control limit wine_run host probe network tag mode

for ((index = 1; index <= runs; ++index)); do
  printf 'library %d\ncontrol %d\n' "$index" "$index"
done | xargs -P "$at_once" -L 1 bash -c 'run "$0" "$1"'

status=0
declare -A wine=([library]=0 [control]=0)
for kind in library control; do
  for ((index = 1; index <= runs; ++index)); do
    while read -r rc end; do
      [ "$end" = host ] || wine[$kind]=$((wine[$kind] + 1))
    done <"$work/$kind-$index.tries"
    read -r rc end < <(tail -n 1 "$work/$kind-$index.tries")
    if [ "$rc" != 77 ]; then
      tries=$(wc -l <"$work/$kind-$index.tries")
      case "$end" in
        hung) echo "$kind run $index hung at its try $tries:" ;;
        *) echo "$kind run $index ended with exit code $rc at its try $tries:" ;;
      esac
      sed 's/^/  /' "$work/$kind-$index.log"
      status=1
    fi
  done
done
echo "ExitProcess from $mode, $runs runs of $(basename "$library") and of the control, each tried up to" \
  "three times: ${wine[library]} tries of the library and ${wine[control]} of the control hung, died of" \
  "a signal or ended silently with exit code 1"
if ((wine[library] > wine[control] + 5)); then
  echo "more tries of the library ended so than wine alone accounts for"
  status=1
fi
exit $status
