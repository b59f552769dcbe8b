# The release of the two product libraries and what `cmake --install` puts
# under the prefix, in the GNUInstallDirs paths:
#
#   Linux                                 Windows
#   lib/libnorvath-<p>.so.1.0.0           bin/norvath-<p>.dll (version resource)
#   lib/libnorvath-<p>.so.1, .so (links)  lib/norvath-<p>.dll.a
#   include/norvath.h                     include/norvath.h
#   bin/norvath-convert                   bin/norvath-convert.exe
#   lib/cmake/Norvath/                    lib/cmake/Norvath/
#   lib/pkgconfig/norvath-<p>.pc
#
# lib/cmake/Norvath/ is the CMake package: find_package(Norvath 1.0) gives
# the imported targets Norvath::ketmar and Norvath::dorv, with the header's
# directory on their include path; its version file accepts a request of the
# same major version. The SONAME (libnorvath-<p>.so.1) changes with the major
# version only; the build tree keeps the unversioned libnorvath-<p>.so as a
# link, for the hosts and scripts that open the library by that name.
#
# Nothing else has install rules: not the extras' stand-in libzel.so, the
# bench tools (norvath-gen, norvath-phases), the tests nor GoogleTest.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NORVATH_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Norvath")

# norvath_release_product(<product> <Product>)
# <Product> is the product's name as its users write it ("Ketmar"), for the
# descriptions of the Windows version resource and the pkg-config file.
function(norvath_release_product product Product)
  set(lib norvath-${product})
  set(description "Migration of ${Product} network files")
  set_target_properties(${lib} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${product})
  target_include_directories(${lib} INTERFACE "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  if(WIN32)
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${lib}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/norvath-version.rc.in" "${rc}" @ONLY)
    target_sources(${lib} PRIVATE "${rc}")
  else()
    # The path from the pkg-config directory up to the prefix, so that the file
    # holds wherever the tree is installed (cmake --install --prefix).
    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
      set(pc_prefix "${CMAKE_INSTALL_PREFIX}")
    else()
      file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
      string(REGEX REPLACE "/$" "" up "${up}")
      set(pc_prefix "\${pcfiledir}/${up}")
    endif()
    foreach(dir LIBDIR INCLUDEDIR)
      if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(pc_${dir} "${CMAKE_INSTALL_${dir}}")
      else()
        set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
      endif()
    endforeach()
    set(pc "${CMAKE_CURRENT_BINARY_DIR}/${lib}.pc")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/norvath.pc.in" "${pc}" @ONLY)
    install(FILES "${pc}" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  endif()
endfunction()

norvath_release_product(ketmar Ketmar)
norvath_release_product(dorv Dorv)

install(TARGETS norvath-ketmar norvath-dorv EXPORT NorvathTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(TARGETS norvath-convert RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/include/norvath.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(EXPORT NorvathTargets NAMESPACE Norvath:: DESTINATION "${NORVATH_PACKAGE_DIR}")
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/NorvathConfig.cmake.in"
  "${CMAKE_CURRENT_BINARY_DIR}/NorvathConfig.cmake"
  INSTALL_DESTINATION "${NORVATH_PACKAGE_DIR}")
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/NorvathConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/NorvathConfig.cmake"
              "${CMAKE_CURRENT_BINARY_DIR}/NorvathConfigVersion.cmake"
        DESTINATION "${NORVATH_PACKAGE_DIR}")
