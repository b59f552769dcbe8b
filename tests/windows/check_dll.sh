#!/usr/bin/env bash
# A Windows DLL exports ConvertNetworkFile and nothing else, imports Windows
# system DLLs only (no mingw runtime DLL beside it) and carries a version
# resource (its texts are read under wine by tests/install).
#   check_dll.sh <objdump> <dll>
set -euo pipefail
objdump="$1"
dll="$2"
dump="$("$objdump" -p "$dll")"
# The names of the export table: the lines after "[Ordinal/Name Pointer] Table".
exports="$(printf '%s\n' "$dump" | awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next}
  on && /^[ \t]*\[/ {print $NF; next}
  on {on = 0}')"
imports="$(printf '%s\n' "$dump" | awk '/DLL Name:/ {print tolower($3)}' | sort -u)"
status=0
if [ "$exports" != "ConvertNetworkFile" ]; then
  echo "unexpected exports of $dll:"
  printf '%s\n' "$exports"
  status=1
fi
# The resource types: the entries of the first level of the .rsrc directory;
# 0x10 is the version resource.
if ! printf '%s\n' "$dump" | awk '/The .rsrc Resource Directory section/ {on = 1; next} on' |
  grep -Eq '^[0-9a-f]+   Entry: ID: 0x000010,'; then
  echo "$dll carries no version resource"
  status=1
fi
while read -r name; do
  case "$name" in
    kernel32.dll | msvcrt.dll | bcrypt.dll | advapi32.dll | user32.dll | ntdll.dll | ucrtbase.dll | api-ms-win-*) ;;
    *) echo "$dll imports $name, which is no Windows system DLL"; status=1 ;;
  esac
done <<< "$imports"
[ $status -eq 0 ] && echo "$(basename "$dll"): exports ConvertNetworkFile; imports $(echo $imports); version resource"
exit $status
