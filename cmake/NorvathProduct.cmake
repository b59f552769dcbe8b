# norvath_add_product(<product>)
#
# Builds one product from the shared source tree:
#   norvath_core_<product>  OBJECT library: the shared units plus the
#                           product's own units and its forms of units both
#                           products have (NORVATH_<PRODUCT>_SOURCES), and on
#                           Linux the extras (NORVATH_LINUX_SOURCES)
#   norvath-<product>       shared library exporting ConvertNetworkFile only
#                           (libnorvath-<product>.so; on Windows
#                           norvath-<product>.dll with its import library
#                           norvath-<product>.dll.a beside it)
#
# Each compilation sees the product folder first on the include path, so a
# header there (product.h, or a model delta such as model/delta_knoop.h) is
# the product's own; no source file stands in for another by its path. product.h puts all code of the compilation in namespace
# norvath::inline <product>. The shared units named in
# NORVATH_<PRODUCT>_HELD_OUT are left out of that product.
function(norvath_add_product product)
  string(TOUPPER "${product}" PRODUCT)
  set(root "${PROJECT_SOURCE_DIR}")
  set(sources)
  foreach(src IN LISTS NORVATH_SHARED_SOURCES)
    if(src IN_LIST NORVATH_${PRODUCT}_HELD_OUT)
      continue()
    endif()
    list(APPEND sources "${root}/${src}")
  endforeach()
  foreach(src IN LISTS NORVATH_${PRODUCT}_SOURCES)
    list(APPEND sources "${root}/${src}")
  endforeach()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    foreach(src IN LISTS NORVATH_LINUX_SOURCES)
      list(APPEND sources "${root}/${src}")
    endforeach()
  endif()
  # The operating system's half of the platform layer.
  if(WIN32)
    set(os_sources ${NORVATH_WINDOWS_SOURCES})
  else()
    set(os_sources ${NORVATH_POSIX_SOURCES})
  endif()
  foreach(src IN LISTS os_sources)
    list(APPEND sources "${root}/${src}")
  endforeach()

  set(core norvath_core_${product})
  add_library(${core} OBJECT ${sources})
  target_include_directories(${core} BEFORE PUBLIC "${root}/${product}")
  target_include_directories(${core} PUBLIC "${root}" "${root}/include")
  target_compile_definitions(${core} PUBLIC NORVATH_PRODUCT_${PRODUCT}=1)
  # The Linux extras open libzel.so through the dynamic loader.
  target_link_libraries(${core} PUBLIC ${CMAKE_DL_LIBS})
  # The Windows seam seeds the GUID engine from the system's random source.
  if(WIN32)
    target_link_libraries(${core} PUBLIC bcrypt)
  endif()
  set_target_properties(${core} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  set(lib norvath-${product})
  add_library(${lib} SHARED $<TARGET_OBJECTS:${core}>)
  target_compile_definitions(${core} PRIVATE NORVATH_BUILDING_LIBRARY=1)
  set_target_properties(${lib} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    # norvath-<product>.dll, not CMake's default libnorvath-<product>.dll. The
    # one dllexport (include/norvath.h) is the export table; every other
    # symbol stays out of it. The C++ runtime, libgcc and winpthreads are
    # linked in, so the DLL imports Windows system DLLs only.
    set_target_properties(${lib} PROPERTIES PREFIX "" IMPORT_PREFIX "")
    target_link_options(${lib} PRIVATE -static -static-libgcc -static-libstdc++ "-Wl,--exclude-all-symbols")
    # The DLL's own entry point (entry/dll_win.cpp) wraps the runtime's: it
    # pins the DLL at its first load and runs nothing at the process's end.
    foreach(src IN LISTS NORVATH_WINDOWS_DLL_SOURCES)
      target_sources(${lib} PRIVATE "${root}/${src}")
    endforeach()
    target_link_options(${lib} PRIVATE "-Wl,--entry=NorvathDllStartup")
    target_link_libraries(${lib} PRIVATE bcrypt)
  else()
    set_target_properties(${lib} PROPERTIES LINK_DEPENDS "${root}/cmake/exports.map")
    target_link_options(${lib} PRIVATE
      "-Wl,--version-script=${root}/cmake/exports.map"
      "-Wl,--no-undefined")
    target_link_libraries(${lib} PRIVATE ${CMAKE_DL_LIBS})
    # Thread-local data in the static TLS block that the C library gives
    # every thread when the thread starts, never in blocks a thread allocates
    # at its first use: for a library a host opened with dlopen that
    # allocation comes from the heap, and glibc ends the process when it
    # fails (the first exception a thread raises or catches with no memory
    # left). The units' own thread_local variables take the initial-exec
    # model, which marks the library STATIC_TLS; the C++ runtime and libgcc,
    # whose exception state is thread-local too, are linked in (their symbols
    # hidden by the export map). The sanitizer build keeps them shared: the
    # sanitizers must see the runtime's new, delete and throw.
    target_compile_options(${core} PRIVATE -ftls-model=initial-exec)
    if(NOT NORVATH_SANITIZE)
      target_link_options(${lib} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    # A library that takes static TLS gets its place in the block when it is
    # opened, and the C library reuses that place only at the block's end: a
    # host that opens and closes it while another library stays open would
    # run out of the block after a few dozen opens. Once loaded it stays
    # (its dlclose does nothing), so every later open finds it in place.
    target_link_options(${lib} PRIVATE "-Wl,-z,nodelete")
  endif()
endfunction()
