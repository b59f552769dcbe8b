#!/usr/bin/env bash
# Runs the examples of README.md as a newcomer copies them after the Quick
# start, from a folder that stands for the repository root: there examples/
# is the repository's and the build folder of scripts/demo.sh is the build
# tree of this test, whose files lie where the demo's do.
#   tests/docs/check_examples.sh <repository root> <build tree> host|python [python]
#
# host:   each ```sh block that names a file of the demo's build folder runs
#         as written (bash, stopping at its first failing command), beside a
#         folder stored/a/net.knf for the batch that migrates one; and each
#         such file is one scripts/demo.sh makes and uses ("$build/<path>").
# python: each ```python block runs with the python given (default python3)
#         and exits 0, having written a file; run again where the sample it
#         converts is missing, it exits with another code: the example checks
#         the call's result. Exit 77 (skipped) where there is no python.
# Prints each failure with the block's first line and what it printed.
set -uo pipefail
root="$(cd "$1" && pwd)" || exit 2
tree="$(cd "$2" && pwd)" || exit 2
mode="$3"
python="${4:-python3}"
readme="$root/README.md"

# The build folder of the demo, as scripts/demo.sh names it.
demo="$(sed -n 's|^build="\$root/\([^"/]*\)"$|\1|p' "$root/scripts/demo.sh")"
if [ -z "$demo" ]; then
  echo "scripts/demo.sh names no build folder (build=\"\$root/<folder>\")"
  exit 1
fi

# The fenced blocks of one language, each ended by a NUL.
blocks() {
  awk -v lang="$1" '
    /^[ \t]*```/ {
      if (inside) { printf "%s%c", text, 0; inside = 0; next }
      if (open) { open = 0; next }
      if ($0 ~ "^[ \t]*```" lang "[ \t]*$") { inside = 1; text = ""; next }
      open = 1; next
    }
    inside { text = text $0 "\n" }' "$readme"
}

# A folder that stands for the repository root after the demo, one per mode
# (the two run at once).
work="$tree/tests/docs-examples-$mode"
fresh() {
  rm -rf "$work" && mkdir -p "$work" || exit 2
  ln -s "$root/examples" "$work/examples"
  ln -s "$tree" "$work/$demo"
}

failures=0
fail() {
  echo "README.md: the block beginning \"$(head -n 1 <<<"$1")\" $2"
  [ -n "${3:-}" ] && sed 's/^/  | /' <<<"$3"
  failures=$((failures + 1))
}

# The files of the demo's build folder a block names; each must be one that
# scripts/demo.sh makes and uses, as "$build/<path>".
demo_paths() {
  local block="$1" path
  paths="$(grep -o -E "(^|[ '\"])$demo/[A-Za-z0-9_.-][^ '\"]*" <<<"$block" | sed -E "s|^[ '\"]||" | sort -u)"
  while IFS= read -r path; do
    [ -z "$path" ] && continue
    grep -q -F "\"\$build/${path#"$demo"/}\"" "$root/scripts/demo.sh" ||
      fail "$block" "names $path, which scripts/demo.sh does not make and use"
  done <<<"$paths"
}

count=0
case "$mode" in
  host)
    while IFS= read -r -d '' block; do
      demo_paths "$block"
      [ -z "$paths" ] && continue
      count=$((count + 1))
      fresh
      mkdir -p "$work/stored/a" && cp "$root/examples/sample-k912.knf" "$work/stored/a/net.knf"
      printed="$(cd "$work" && bash -euo pipefail -c "$block" 2>&1)" || fail "$block" "fails (exit $?)" "$printed"
      # The batch writes stored/a/net.knf as migrated/stored/a/net.knf.
      if grep -q -w xargs <<<"$block" && [ ! -f "$work/migrated/stored/a/net.knf" ]; then
        fail "$block" "did not write migrated/stored/a/net.knf" "$printed"
      fi
    done < <(blocks sh)
    if [ "$count" = 0 ]; then
      echo "README.md: no \`\`\`sh block names a file of $demo/"
      failures=$((failures + 1))
    fi
    ;;
  python)
    if ! command -v "$python" >/dev/null 2>&1; then
      echo "no $python: the python examples are not run"
      exit 77
    fi
    while IFS= read -r -d '' block; do
      count=$((count + 1))
      demo_paths "$block"
      fresh
      printed="$(cd "$work" && "$python" -c "$block" 2>&1)"
      rc=$?
      if [ "$rc" != 0 ]; then
        fail "$block" "fails (exit $rc)" "$printed"
        continue
      fi
      [ -n "$(find "$work" -type f | head -n 1)" ] || fail "$block" "exits 0 but writes no file" "$printed"
      # Where the sample it converts is missing, the call returns 1, which
      # the example must not take for a conversion.
      fresh
      rm "$work/examples" && mkdir "$work/examples"
      printed="$(cd "$work" && "$python" -c "$block" 2>&1)"
      rc=$?
      if [ "$rc" = 0 ]; then
        fail "$block" "exits 0 where the library returns 1 (its sample missing)" "$printed"
      elif ! grep -q -F 'Load Error: Het netwerkbestand bestaat niet of is in gebruik.' <<<"$printed"; then
        fail "$block" "fails before its call where the sample is missing (exit $rc)" "$printed"
      fi
    done < <(blocks python)
    if [ "$count" = 0 ]; then
      echo "README.md: no \`\`\`python block"
      failures=$((failures + 1))
    fi
    ;;
  *)
    echo "usage: $0 <repository root> <build tree> host|python [python]"
    exit 2
    ;;
esac

rm -rf "$work"
if [ "$failures" != 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "every $mode example of README.md runs as written after scripts/demo.sh"
