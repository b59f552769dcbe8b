#!/usr/bin/env bash
# Installs the build tools on a fresh Debian machine, only what is missing.
#   scripts/setup.sh [fuzz|windows]
#     fuzz:    also clang++ with its libFuzzer runtime
#     windows: also the mingw-w64 cross compiler (posix thread model), the
#              GoogleTest sources to cross-build and wine to run the results
set -euo pipefail

need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v ninja >/dev/null 2>&1 || need+=(ninja-build)
# pkg-config builds the consumer of the installed libraries (tests/install).
command -v pkg-config >/dev/null 2>&1 || need+=(pkgconf)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
{ [ -f /usr/lib/x86_64-linux-gnu/libgtest.a ] || [ -f /usr/lib/libgtest.a ]; } || need+=(libgtest-dev)
# node runs hyparquet, the independent reader that checks the stand-in's Parquet
# files; npm installs it (pinned in tests/package-lock.json) when the tests build.
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)
# Python runs the README's ctypes example (tests/docs/check_examples.sh).
command -v python3 >/dev/null 2>&1 || need+=(python3)
# The codecs the stand-in libzel.so reads Parquet files of other writers with.
[ -f /usr/include/snappy-c.h ] || need+=(libsnappy-dev)
[ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
[ -f /usr/include/zstd.h ] || need+=(libzstd-dev)
# The save tests mount exFAT (on a loop device) and FAT images through FUSE,
# the file systems of removable disks, ext4 images (on a loop device) that
# stamp whole seconds or have few inodes, and xfs and btrfs images, to save
# on them as root.
sbin() { command -v "$1" >/dev/null 2>&1 || [ -x "/usr/sbin/$1" ] || [ -x "/sbin/$1" ]; }
sbin mkfs.exfat || need+=(exfatprogs)
sbin mount.exfat-fuse || need+=(exfat-fuse)
sbin mkfs.fat || need+=(dosfstools)
sbin fusefat || need+=(fusefat)
sbin mkfs.ext4 || need+=(e2fsprogs)
sbin mkfs.xfs || need+=(xfsprogs)
sbin mkfs.btrfs || need+=(btrfs-progs)
sbin losetup || need+=(mount)
if [ "${1:-}" = fuzz ]; then
  command -v clang++ >/dev/null 2>&1 || need+=(clang)
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(clang)
fi

recommends=()
if [ "${1:-}" = windows ]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || need+=(g++-mingw-w64-x86-64-posix)
  command -v x86_64-w64-mingw32-gcc-posix >/dev/null 2>&1 || need+=(gcc-mingw-w64-x86-64-posix)
  [ -f /usr/src/googletest/googletest/src/gtest-all.cc ] || need+=(googletest)
  command -v wine >/dev/null 2>&1 || need+=(wine)
  { command -v wine64 >/dev/null 2>&1 || [ -x /usr/lib/wine/wine64 ]; } || need+=(wine64)
  # The 32-bit half wine recommends is not needed for 64-bit programs.
  recommends=(--no-install-recommends)
fi

if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${recommends[@]}" "${need[@]}"
fi
