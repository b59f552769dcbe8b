#!/usr/bin/env bash
# Writes docs/VERSIONS.md from the two products' norvath-versions tools, or,
# with --check, composes it into a temporary file and fails naming the first
# line where the committed file differs.
#   tools/versions-doc.sh [--check] <doc> <ketmar tool> <dorv tool> <ketmar network> <dorv network>
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
if [ $# -ne 5 ]; then
  echo "usage: $0 [--check] <doc> <ketmar tool> <dorv tool> <ketmar network> <dorv network>" >&2
  exit 64
fi
doc="$1"
fresh="$(mktemp)"
trap 'rm -f "$fresh"' EXIT
"$2" --head "$4" >"$fresh"
"$3" "$5" >>"$fresh"
if [ "$check" = 0 ]; then
  cp "$fresh" "$doc"
  exit 0
fi
if [ ! -f "$doc" ]; then
  echo "$doc is missing; regenerate it: cmake --build <build dir> --target versions-doc" >&2
  exit 1
fi
if cmp -s "$fresh" "$doc"; then
  exit 0
fi
# The first line number at which the two differ (a file that ends early
# differs at its line after the last).
line=$(awk 'NR == FNR { a[FNR] = $0; n = FNR; next }
            { if (!(FNR in a) || a[FNR] != $0) { print FNR; found = 1; exit } }
            END { if (!found) print (FNR < n ? FNR + 1 : n + 1) }' "$fresh" "$doc")
echo "$doc differs from the tables of the code at line $line:" >&2
echo "  in $doc:  $(sed -n "${line}p" "$doc")" >&2
echo "  generated: $(sed -n "${line}p" "$fresh")" >&2
echo "regenerate it: cmake --build <build dir> --target versions-doc" >&2
exit 1
