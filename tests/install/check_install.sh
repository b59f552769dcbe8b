#!/usr/bin/env bash
# Installs a built tree (a Linux build or the Windows cross build) into a
# temporary prefix with `cmake --install` and tests what a user then has:
#   - the installed files, all of them: no stand-in libzel.so, bench tool,
#     test or GoogleTest among them;
#   - Linux: SONAME and exports of both libraries (tests/check_exports.sh);
#     Windows: export and import tables of both DLLs (tests/windows/check_dll.sh);
#   - the C consumer of tests/install/consumer built against each library
#     through find_package(Norvath 1.0 REQUIRED) with CMAKE_PREFIX_PATH, on
#     Linux also through pkg-config with PKG_CONFIG_PATH, as the README's
#     steps for a prefix outside the system's folders go (started with
#     LD_LIBRARY_PATH, or linked with a run path), converting a sample
#     network of examples/: result 0 and the
#     file the installed norvath-convert writes for the same call (but for the
#     save date-time); an invalid target tag gives 3 and writes nothing;
#   - Windows: the consumer is cross-built with the tree's toolchain and runs
#     under wine (scripts/wine-run.sh, in the tree's prefix unless WINEPREFIX
#     is set), printing the version resource of the DLL it called.
# The tree is not built again.
#   tests/install/check_install.sh <build-dir>
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -eq 1 ] || { echo "usage: $0 <build-dir>" >&2; exit 64; }
build="$(cd "$1" && pwd)"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version="$(cache CMAKE_PROJECT_VERSION)"
major="${version%%.*}"
libdir="$(cache CMAKE_INSTALL_LIBDIR)"
node=NORVATH_1.0
windows=0
grep -qs 'set(CMAKE_SYSTEM_NAME "Windows")' "$build"/CMakeFiles/*/CMakeSystem.cmake && windows=1
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)

work="$(mktemp -d "${TMPDIR:-/tmp}/norvath-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

passed=0
failed=0
# check <name> <command...>: runs one check, shows its output when it fails.
check() {
  local name="$1" out
  shift
  if out="$("$@" 2>&1)"; then
    passed=$((passed + 1))
    echo "  ok   $name"
  else
    failed=$((failed + 1))
    echo "  FAIL $name"
    printf '%s\n' "$out" | sed 's/^/       /'
  fi
}

# The installed files, links with their targets, the exported targets'
# per-configuration file under one name.
installed_files() {
  (cd "$prefix" && find . -mindepth 1 ! -type d -printf '%P\n' | sort | while read -r f; do
    if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; else echo "$f"; fi
  done) | sed 's/NorvathTargets-[a-z]*\.cmake$/NorvathTargets-<configuration>.cmake/'
}

expected_files() {
  local package="$libdir/cmake/Norvath"
  {
    echo include/norvath.h
    printf '%s\n' "$package/NorvathConfig.cmake" "$package/NorvathConfigVersion.cmake" \
      "$package/NorvathTargets.cmake" "$package/NorvathTargets-<configuration>.cmake"
    if [ $windows -eq 1 ]; then
      echo bin/norvath-convert.exe
      for p in ketmar dorv; do
        printf '%s\n' "bin/norvath-$p.dll" "$libdir/norvath-$p.dll.a"
      done
    else
      echo bin/norvath-convert
      for p in ketmar dorv; do
        printf '%s\n' "$libdir/libnorvath-$p.so -> libnorvath-$p.so.$major" \
          "$libdir/libnorvath-$p.so.$major -> libnorvath-$p.so.$version" \
          "$libdir/libnorvath-$p.so.$version" "$libdir/pkgconfig/norvath-$p.pc"
      done
    fi
  } | sort
}

check_file_list() {
  diff <(expected_files) <(installed_files) && echo "$(installed_files | wc -l) files"
}

# Windows paths of the files under the work directory, as wine maps them (Z:).
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# run <command...>: runs a program of the tree's system (Windows: under wine,
# finding the installed DLLs on WINEPATH).
run() {
  if [ $windows -eq 1 ]; then
    WINEPATH="$(winpath "$prefix/bin")" "$root/scripts/wine-run.sh" "$@"
  else
    "$@"
  fi
}

# The sample of each product and the target it is converted to.
input_of() { case "$1" in ketmar) echo "$work/in/sample-k912.knf" ;; dorv) echo "$work/in/sample-d812.dnf" ;; esac; }
target_of() { case "$1" in ketmar) echo K9.11 ;; dorv) echo D8.7 ;; esac; }
arg() { if [ $windows -eq 1 ]; then winpath "$1"; else printf '%s' "$1"; fi; }
masked() { tr -d '\r' <"$1" | sed 's/SaveDateTime:[0-9.]*/SaveDateTime:-/'; }

# The reference output of a product's conversion: the installed host program
# with the installed library.
make_reference() {
  local p="$1" host lib
  if [ $windows -eq 1 ]; then
    host="$prefix/bin/norvath-convert.exe"
    lib="$prefix/bin/norvath-$p.dll"
  else
    host="$prefix/bin/norvath-convert"
    lib="$prefix/$libdir/libnorvath-$p.so"
  fi
  run "$host" "$(arg "$lib")" "$(arg "$(input_of "$p")")" "$(arg "$work/reference-$p")" out "$(target_of "$p")" >/dev/null &&
    [ -f "$work/reference-$p/out" ]
}

# convert <consumer> <product> <how>: the consumer converts the product's
# sample; result 0, the target's tag on the first line, the reference file.
convert() {
  local exe="$1" p="$2" out="$work/out-$3-$2" tag stdout
  tag="$(target_of "$p")"
  stdout="$(run "$exe" "$(arg "$(input_of "$p")")" "$(arg "$out")" out "$tag" | tr -d '\r')" || {
    printf '%s\n' "$stdout"
    return 1
  }
  [ "$(printf '%s\n' "$stdout" | tail -n 1)" = "result 0" ] || { printf '%s\n' "$stdout"; return 1; }
  [ "$(head -n 1 "$out/out" | tr -d '\r')" = "$tag" ] || { echo "first line of the output: $(head -n 1 "$out/out")"; return 1; }
  diff <(masked "$work/reference-$p/out") <(masked "$out/out") >/dev/null || { echo "output differs from norvath-convert's"; return 1; }
  echo "$tag: $(wc -l <"$out/out") lines, as norvath-convert writes"
}

# refuse <consumer> <product> <how>: an invalid target tag gives 3, its
# message, and no output directory.
refuse() {
  local exe="$1" out="$work/refused-$3-$2" stdout rc
  stdout="$(run "$exe" "$(arg "$(input_of "$2")")" "$(arg "$out")" out X9.99)"
  rc=$?
  stdout="${stdout//$'\r'/}"
  [ "$rc" -eq 3 ] && [ "$(printf '%s\n' "$stdout" | tail -n 2)" = $'Invalid version string provided: X9.99\nresult 3' ] &&
    [ ! -e "$out" ] ||
    { echo "result $rc, output: $stdout"; return 1; }
}

# The version resource the consumer prints of the DLL it called.
version_resource() {
  local p="$1" Product stdout expected
  Product="$(tr '[:lower:]' '[:upper:]' <<<"${p:0:1}")${p:1}"
  stdout="$(run "$work/cmake/norvath-consumer-$p.exe" "$(arg "$(input_of "$p")")" "$(arg "$work/version-$p")" out "$(target_of "$p")" | tr -d '\r' | head -n 6)"
  expected="norvath-$p.dll: file version $version.0
ProductName: Norvath-$Product
ProductVersion: $version
FileVersion: $version
FileDescription: Migration of $Product network files
OriginalFilename: norvath-$p.dll"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$stdout")
}

needs_soname() {
  local p="$1"
  readelf -d "$2" | grep -F "Shared library: [libnorvath-$p.so.$major]"
}

cmake_consumer() {
  local args=(-DCMAKE_PREFIX_PATH="$prefix")
  if [ $windows -eq 1 ]; then
    # The toolchain looks for packages below its root only; the package's
    # directory is named instead.
    args=(--toolchain "$(cache CMAKE_TOOLCHAIN_FILE)" -DNorvath_DIR="$prefix/$libdir/cmake/Norvath")
  fi
  cmake -S "$root/tests/install/consumer" -B "$work/cmake" "${gen[@]}" "${args[@]}" >"$work/cmake.log" 2>&1 &&
    cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; return 1; }
  grep -F -- "-- Norvath $version in $prefix/$libdir/cmake/Norvath" "$work/cmake.log"
}

# The README's steps for a prefix outside the system's folders: the prefix's
# pkgconfig folder on PKG_CONFIG_PATH, then one consumer linked as the README
# writes it, started with LD_LIBRARY_PATH, and one linked with a run path.
pkgconfig_consumer() {
  local p="$1" dir
  export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
  unset PKG_CONFIG_LIBDIR
  [ "$(pkg-config --modversion "norvath-$p")" = "$version" ] || { echo "pkg-config: version $(pkg-config --modversion "norvath-$p")"; return 1; }
  dir="$(pkg-config --variable=libdir "norvath-$p")" || return 1
  [ "$(realpath "$dir")" = "$(realpath "$prefix/$libdir")" ] || { echo "pkg-config: libdir $dir"; return 1; }
  # shellcheck disable=SC2046
  "${CC:-cc}" -std=c11 -Wall -Wextra -Wpedantic -Werror "$root/tests/install/consumer/consumer.c" \
    $(pkg-config --cflags --libs "norvath-$p") -o "$work/pkgconfig/norvath-consumer-$p" &&
    "${CC:-cc}" -std=c11 -Wall -Wextra -Wpedantic -Werror "$root/tests/install/consumer/consumer.c" \
      $(pkg-config --cflags --libs "norvath-$p") -Wl,-rpath,"$dir" -o "$work/pkgconfig/norvath-consumer-rpath-$p" &&
    echo "$(pkg-config --cflags --libs "norvath-$p")"
}

# A consumer linked without a run path, started without the prefix's lib
# folder on LD_LIBRARY_PATH: the loader does not find the library (127).
not_found_alone() {
  local status=0 err
  [ -x "$1" ] || { echo "no $1"; return 1; }
  err="$(env -u LD_LIBRARY_PATH "$1" "$(input_of "$2")" "$work/not-found-$2" out "$(target_of "$2")" 2>&1 >/dev/null)" ||
    status=$?
  [ "$status" -eq 127 ] && [[ "$err" == *"cannot open shared object file"* ]] ||
    { echo "exit code $status: $err"; return 1; }
}

echo "== install: $build ($([ $windows -eq 1 ] && echo Windows || echo Linux)) into a temporary prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "install: 0 passed, 1 failed"
  exit 1
fi
mkdir -p "$work/in" "$work/pkgconfig"
cp "$root/examples/sample-k912.knf" "$root/examples/sample-d812.dnf" "$work/in/"
if [ $windows -eq 1 ]; then
  export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
fi

check "installed files" check_file_list
objdump="$(cache NORVATH_MINGW_OBJDUMP)"
for p in ketmar dorv; do
  if [ $windows -eq 1 ]; then
    check "norvath-$p.dll: exports, imports, version resource" "$root/tests/windows/check_dll.sh" "$objdump" "$prefix/bin/norvath-$p.dll"
  else
    check "libnorvath-$p.so: SONAME and exports" "$root/tests/check_exports.sh" \
      "$prefix/$libdir/libnorvath-$p.so.$version" "libnorvath-$p.so.$major" "$node"
  fi
  check "norvath-convert with the installed $p library" make_reference "$p"
done

check "consumer through find_package(Norvath 1.0 REQUIRED)" cmake_consumer
for p in ketmar dorv; do
  exe="$work/cmake/norvath-consumer-$p"
  [ $windows -eq 1 ] && exe="$exe.exe"
  if [ $windows -eq 1 ]; then
    check "find_package consumer ($p): version resource of norvath-$p.dll" version_resource "$p"
  else
    check "find_package consumer ($p) links libnorvath-$p.so.$major" needs_soname "$p" "$exe"
  fi
  check "find_package consumer ($p) converts to $(target_of "$p")" convert "$exe" "$p" cmake
  check "find_package consumer ($p) refuses an invalid target" refuse "$exe" "$p" cmake
done

if [ $windows -eq 0 ]; then
  for p in ketmar dorv; do
    exe="$work/pkgconfig/norvath-consumer-$p"
    check "consumer through pkg-config norvath-$p, with PKG_CONFIG_PATH" pkgconfig_consumer "$p"
    check "pkg-config consumer ($p) links libnorvath-$p.so.$major" needs_soname "$p" "$exe"
    check "pkg-config consumer ($p) is not started without LD_LIBRARY_PATH" not_found_alone "$exe" "$p"
    LD_LIBRARY_PATH="$prefix/$libdir" check "pkg-config consumer ($p) with LD_LIBRARY_PATH converts to $(target_of "$p")" \
      convert "$exe" "$p" pkgconfig
    LD_LIBRARY_PATH="$prefix/$libdir" check "pkg-config consumer ($p) refuses an invalid target" refuse "$exe" "$p" pkgconfig
    check "pkg-config consumer ($p) with a run path converts to $(target_of "$p")" \
      convert "$work/pkgconfig/norvath-consumer-rpath-$p" "$p" pkgconfig-rpath
  done
fi

echo "install: $passed passed, $failed failed"
[ $failed -eq 0 ]
