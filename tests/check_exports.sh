#!/usr/bin/env bash
# A product's shared library has the SONAME a host links against and exports
# ConvertNetworkFile and nothing else of its own, in the version node of the
# export map (nm lists the node itself as an absolute symbol).
#   check_exports.sh <library> <soname> <version node>
set -euo pipefail
lib="$1"
soname="$2"
node="$3"
status=0
actual_soname=$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\].*/\1/p')
if [ "$actual_soname" != "$soname" ]; then
  echo "SONAME of $lib is '${actual_soname}', expected $soname"
  status=1
fi
syms=$(nm -D --defined-only "$lib" | awk '{print $2, $3}' | grep -v ' _init$\| _fini$' | sort || true)
expected=$(printf '%s\n' "A $node" "T ConvertNetworkFile@@$node" | sort)
if [ "$syms" != "$expected" ]; then
  echo "unexpected exports of $lib (type and name; expected: ${expected//$'\n'/, }):"
  echo "$syms"
  status=1
fi
[ $status -eq 0 ] && echo "$(basename "$lib"): SONAME $soname, exports ConvertNetworkFile@@$node"
exit $status
