#!/usr/bin/env bash
# The shared library exports ConvertNetworkFile and nothing else of its own.
set -euo pipefail
lib="$1"
syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^_init$\|^_fini$\|^$' || true)
if [ "$syms" != "ConvertNetworkFile" ]; then
  echo "unexpected exports of $lib:"
  echo "$syms"
  exit 1
fi
echo "exports of $(basename "$lib"): ConvertNetworkFile"
