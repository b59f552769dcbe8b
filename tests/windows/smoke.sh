#!/usr/bin/env bash
# The smoke table of one Windows DLL: norvath-convert.exe under wine, with the
# result and the standard output (CR LF line ends, ANSI code page 1252)
# compared byte for byte, and the written files compared with what the Linux
# library writes for the same input and target (the save date-time masked).
#   smoke.sh <ketmar|dorv> <wine-run.sh> <bin dir> <work dir> <source root> [<Linux build dir>]
set -uo pipefail
product="$1" wine_run="$2" bin="$3" work="$4" src="$5" linux="${6:-}"

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
cp "$bin/norvath-$product.dll" .
dll=".\\norvath-$product.dll"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

acp="$("$wine_run" "$bin/norvath_acp.exe" | tr -d '\r\n')"
if [ "$acp" != 1252 ]; then
  echo "FAIL: wine's ANSI code page (GetACP) is '$acp', expected 1252"
  exit 1
fi

# convert <case> <expected result> <expected stdout, printf %b form> <input> <dir> <name> <tag>
convert() {
  local name="$1" want_rc="$2" want_out="$3"
  shift 3
  "$wine_run" "$bin/norvath-convert.exe" "$dll" "$@" >stdout.bin 2>stderr.txt
  local rc=$?
  [ "$rc" = "$want_rc" ] || fail "$name: result $rc, expected $want_rc ($(cat stderr.txt))"
  printf '%b' "$want_out" >want.bin
  if ! cmp -s stdout.bin want.bin; then
    fail "$name: standard output differs"
    echo "  got:";      od -c stdout.bin | head -8
    echo "  expected:"; od -c want.bin | head -8
  fi
}

# The Linux library's output for an input and target, into linux/<name>.
linux_convert() {
  mkdir -p linux
  "$linux/tools/norvath-convert" "$linux/libnorvath-$product.so" "$1" linux "$2" "$3" >/dev/null
}
masked() { sed 's/SaveDateTime:[^ \r]*/SaveDateTime:*/' "$1"; }
same_as_linux() {  # <case> <windows file> <linux file>
  [ -n "$linux" ] || return 0
  cmp -s <(masked "$2") <(masked "$3") || fail "$1: $2 differs from the Linux library's output"
}

case "$product" in
  ketmar)
    sample="$src/examples/sample-k912.knf" ext=knf refused=K9.6
    targets=(K9.12 K9.11 K9.10 K9.9 K9.8 K9.7) ;;
  dorv)
    sample="$src/examples/sample-d812.dnf" ext=dnf refused=D7.8
    targets=(D8.12 D8.11 D8.9 D8.8 D8.7) ;;
esac
first="${targets[0]}"

convert "invalid tag" 3 'Invalid version string provided: X\r\n' in.$ext out net.$ext X
convert "tag not written" 3 "Unsupported version: $refused\\r\\n" in.$ext out net.$ext $refused
[ "$product" = dorv ] && convert "unknown Dorv tag" 3 'Invalid version string provided: D8.10\r\n' in.$ext out net.$ext D8.10

if [ ! -f "$sample" ]; then
  echo "skipped: the conversion cases need $sample"
  [ $failures -eq 0 ] && echo "smoke table of norvath-$product.dll passed"
  exit $((failures > 0))
fi
[ -n "$linux" ] || echo "note: no Linux build named; outputs are not compared with the Linux library's"
cp "$sample" "in.$ext"

convert "missing input" 1 "Failed to load network file: missing.$ext\\r\\nLoad Error: Fout bij het openen van missing.$ext.\\r\\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\\r\\n" \
  missing.$ext out net.$ext "$first"

for tag in "${targets[@]}"; do
  convert "sample to $tag" 0 '' in.$ext "out$tag" net.$ext "$tag"
  [ -n "$linux" ] && linux_convert in.$ext "$tag.$ext" "$tag"
  same_as_linux "sample to $tag" "out$tag/net.$ext" "linux/$tag.$ext"
done

# A second conversion keeps the first output as the backup.
cp "out$first/net.$ext" first.$ext
convert "second conversion" 0 '' in.$ext "out$first" net.$ext "$first"
cmp -s first.$ext "out$first/net.~$ext" || fail "second conversion: the backup is not the first output"

convert "missing output directories" 0 '' in.$ext 'a\b\c' net.$ext "$first"
[ -f a/b/c/net.$ext ] || fail "missing output directories: a\\b\\c\\net.$ext not written"

# A name Windows refuses: the output path joins with '\' unless the directory
# already ends with it; '/' does not count.
mkdir -p out
convert "refused name in out" 2 "Failed to save network file to: out\\\\net|.$ext\\r\\nCause: Invalid argument\\r\\n" in.$ext out "net|.$ext" "$first"
convert "refused name in out\\" 2 "Failed to save network file to: out\\\\net|.$ext\\r\\nCause: Invalid argument\\r\\n" in.$ext 'out\' "net|.$ext" "$first"
convert "refused name in out/" 2 "Failed to save network file to: out/\\\\net|.$ext\\r\\nCause: Invalid argument\\r\\n" in.$ext 'out/' "net|.$ext" "$first"

# Names in the ANSI code page: wine hands the program "é" as the byte E9.
cp "$sample" "é.$ext"
convert "input named with é" 0 '' "é.$ext" oute net.$ext "$first"
[ -f oute/net.$ext ] || fail "input named with é: no output"
convert "missing input named with é" 1 "Failed to load network file: \\xe9-missing.$ext\\r\\nLoad Error: Fout bij het openen van \\xe9-missing.$ext.\\r\\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\\r\\n" \
  "é-missing.$ext" out net.$ext "$first"

if [ "$product" = ketmar ]; then
  # Names stored as Windows-1252 bytes in a file of a version that stores
  # UTF-8: read again in the code page, written as UTF-8.
  sed "s/Name:'Pole 7'/Name:'P\xf4le \x80 7'/" "$sample" >cp1252.knf
  convert "Windows-1252 names" 0 '' cp1252.knf outcp net.knf K9.12
  grep -q "Name:'Pôle € 7'" outcp/net.knf || fail "Windows-1252 names: not written as UTF-8"
  [ -n "$linux" ] && linux_convert cp1252.knf cp1252.knf K9.12
  same_as_linux "Windows-1252 names" outcp/net.knf linux/cp1252.knf

  # A message with characters the ANSI code page lacks (Ł, Ź) shows them as
  # the code page's replacement byte; Ó is D3 in 1252.
  printf 'K9.12\r\nNETWORK\r\n\r\n[\xc5\x81\xc3\x93D\xc5\xb9]\r\n[]\r\n' >unknown.knf
  convert "message in the code page" 1 'Failed to load network file: unknown.knf\r\nLoad Error: Onbekende gegevens: [?\xd3D?]\r\n' \
    unknown.knf out net.knf K9.12

  # One GUID used by two loads: the second gets a new version-4 GUID, a
  # different one in every run.
  sed 's/GUID:{5AB1E000-0000-4000-8000-000000000304}/GUID:{5AB1E000-0000-4000-8000-000000000303}/' "$sample" >twice.knf
  guid_of_second() { grep "Name:'Houses East'" "$1" | grep -o " GUID:'{[^}]*}'" | head -1 | tr -d " '"; }
  convert "GUID used twice, first run" 0 '' twice.knf outg1 net.knf K9.12
  convert "GUID used twice, second run" 0 '' twice.knf outg2 net.knf K9.12
  g1="$(guid_of_second outg1/net.knf)" g2="$(guid_of_second outg2/net.knf)"
  v4='^GUID:\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\}$'
  [[ "$g1" =~ $v4 ]] || fail "GUID used twice: '$g1' is no new version-4 GUID"
  [ "$g1" != "GUID:{5AB1E000-0000-4000-8000-000000000203}" ] || fail "GUID used twice: not repaired"
  [ "$g1" != "$g2" ] || fail "GUID used twice: both runs gave $g1"
fi

[ $failures -eq 0 ] && echo "smoke table of norvath-$product.dll passed"
exit $((failures > 0))
