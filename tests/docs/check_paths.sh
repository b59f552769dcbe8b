#!/usr/bin/env bash
# Checks the documents against the tree: every backticked path or file name
# in README.md, docs/ARCHITECTURE.md and docs/VERSIONS.md names something that
# exists, and README.md and docs/ARCHITECTURE.md say neither "so far" nor
# "not yet" (they describe the code as it is). Prints each failure with its
# document and line.
#   tests/docs/check_paths.sh [<repository root>]
#
# A backticked item (outside fenced code blocks) is taken for a path when it
# holds no blank, and either ends in a source or document extension or holds
# a '/' with a first component that names a top-level entry of the tree
# (`zel/main/` of the build tree, `wine/wine64` are no such paths). Then:
# - `<product>` and `<p>` stand for each product folder (ketmar, dorv), `<P>`
#   for its upper-case name; an item with any other <placeholder>, or with
#   "...", is passed over;
# - one {a,b} group is expanded; '*' and '?' are globs that must match;
# - a trailing '/' names a directory; a name without extension names a unit,
#   any file of that stem (`model/klant` for model/klant.h and .cpp);
# - a path is looked up from the root and from the product folders, where
#   the include path finds it (`model/product_defaults.h` is in ketmar/ and
#   dorv/); a bare file name (no '/') anywhere in the tree.
set -uo pipefail
root="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
cd "$root" || exit 2

docs=(README.md docs/ARCHITECTURE.md)
[ -f docs/VERSIONS.md ] && docs+=(docs/VERSIONS.md)
# Extensions of the tree's sources and documents; network files (.knf, .dnf)
# count only with a '/', since the documents name example files too.
exts='h|hpp|cpp|c|md|sh|cmake|txt|json|mjs|map|in'
products=(ketmar dorv)

# The file names of the tree, build trees left out.
declare -A names
while IFS= read -r name; do names["$name"]=1; done < <(
  find . -type d \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o -print | sed 's|.*/||' | sort -u)

exists_one() {  # a path without placeholders or braces
  local p="$1" base
  for base in "" "${products[@]/%//}"; do
    local q="$base$p"
    if [[ "$q" == */ ]]; then
      compgen -G "${q%/}" >/dev/null && [ -d "$(compgen -G "${q%/}" | head -1)" ] && return 0
      continue
    fi
    compgen -G "$q" >/dev/null && return 0
    if [[ "$(basename "$q")" != *.* ]]; then
      compgen -G "$q.*" >/dev/null && return 0
    fi
  done
  return 1
}

exists_bare() {  # a file name without '/', anywhere in the tree
  local pattern="$1"
  [[ "$pattern" != *.* ]] && pattern="$pattern.*"
  [[ "$pattern" != *[*?]* && -n "${names[$pattern]:-}" ]] && return 0
  local name
  for name in "${!names[@]}"; do
    # shellcheck disable=SC2053
    [[ "$name" == $pattern ]] && return 0
  done
  return 1
}

# The forms of an item once placeholders and one brace group are expanded.
expand() {
  local item="$1" p forms=()
  if [[ "$item" == *"<product>"* || "$item" == *"<p>"* || "$item" == *"<P>"* ]]; then
    for p in "${products[@]}"; do
      local f="${item//<product>/$p}"
      f="${f//<p>/$p}"
      f="${f//<P>/${p^^}}"
      forms+=("$f")
    done
  else
    forms=("$item")
  fi
  local f
  for f in "${forms[@]}"; do
    if [[ "$f" =~ ^(.*)\{([^{}]*)\}(.*)$ ]]; then
      local head="${BASH_REMATCH[1]}" alts="${BASH_REMATCH[2]}" tail="${BASH_REMATCH[3]}" a
      IFS=',' read -ra parts <<<"$alts"
      for a in "${parts[@]}"; do printf '%s\n' "$head$a$tail"; done
    else
      printf '%s\n' "$f"
    fi
  done
}

failures=0
while IFS=$'\t' read -r doc line item; do
  item="${item#./}"
  [[ -z "$item" || "$item" == *" "* || "$item" == *"..."* || "$item" == *"…"* ]] && continue
  rest="${item//<product>/}"
  rest="${rest//<p>/}"
  rest="${rest//<P>/}"
  [[ "$rest" == *"<"* || "$rest" == *">"* ]] && continue
  [[ "$item" =~ [\$=:\"\'\(\),\;@] ]] && continue
  if [[ "$item" =~ \.($exts)$ || "$item" =~ \.\{[a-z,]+\}$ ]]; then
    :
  elif [[ "$item" == */* && "$item" =~ \.(knf|dnf)$ ]]; then
    :
  elif [[ "$item" == */* ]]; then
    first="${item%%/*}"
    first="${first//<product>/ketmar}"
    first="${first//<p>/ketmar}"
    [[ -e "$first" || "$first" == *"*"* ]] || continue
  else
    continue
  fi
  ok=1
  while IFS= read -r form; do
    if [[ "$form" == */* ]]; then
      exists_one "$form" || ok=0
    else
      exists_bare "$form" || ok=0
    fi
  done < <(expand "$item")
  if [ "$ok" = 0 ]; then
    echo "$doc:$line: \`$item\` names nothing in the tree"
    failures=$((failures + 1))
  fi
done < <(awk '
  FNR == 1 { fenced = 0 }
  /^[ \t]*```/ { fenced = !fenced; next }
  fenced { next }
  {
    s = $0
    while (match(s, /`[^`]+`/)) {
      printf "%s\t%d\t%s\n", FILENAME, FNR, substr(s, RSTART + 1, RLENGTH - 2)
      s = substr(s, RSTART + RLENGTH)
    }
  }' "${docs[@]}")

# Words of a document that describes work in progress rather than the code.
while IFS= read -r hit; do
  echo "$hit: says \"so far\" or \"not yet\""
  failures=$((failures + 1))
done < <(grep -n -i -E -H 'so far|not yet' README.md docs/ARCHITECTURE.md)

if [ "$failures" != 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "every backticked path exists; no \"so far\", no \"not yet\""
