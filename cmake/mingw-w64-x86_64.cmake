# Cross build of the Windows x64 DLLs on Debian with mingw-w64 (package
# g++-mingw-w64-x86-64-posix). The posix thread model is named explicitly:
# the plain compiler name may point at the win32 model, whose GCC 12 runtime
# has no std::mutex, std::thread or std::call_once.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NORVATH_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NORVATH_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NORVATH_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${NORVATH_MINGW_PREFIX}-windres)

# Release at -O2, as the Linux builds optimise (CMake's default is -O3).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build")

set(CMAKE_FIND_ROOT_PATH /usr/${NORVATH_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the cross-built programs under wine (64-bit), through a wrapper
# that sets up a throwaway prefix and pins the locale.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")
