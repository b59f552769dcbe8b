#!/usr/bin/env bash
# The stand-in exports exactly the names given after its path, nothing else.
#   check_zel_exports.sh <libzel.so> <name>...
set -euo pipefail
lib="$1"
shift
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^_init$\|^_fini$\|^$' | sort || true)
expected=$(printf '%s\n' "$@" | sort)
if [ "$actual" != "$expected" ]; then
  echo "exports of $lib differ from the interface:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "exports of $(basename "$lib"): $# names"
