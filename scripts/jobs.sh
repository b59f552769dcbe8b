#!/usr/bin/env bash
# Prints how many compile jobs this machine runs at once: one per CPU, but no
# more than its available memory holds at 1.5 GB a job (the largest units,
# test files that include the whole model, need up to 1.3 GB).
set -euo pipefail
cpus="$(nproc)"
avail_kb="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)"
jobs="$cpus"
if [[ "$avail_kb" =~ ^[0-9]+$ ]]; then
  by_memory=$((avail_kb / 1500000))
  if ((by_memory < jobs)); then jobs="$by_memory"; fi
fi
if ((jobs < 1)); then jobs=1; fi
echo "$jobs"
