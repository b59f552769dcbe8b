# norvath_add_product(<product>)
#
# Builds one product from the shared source tree:
#   norvath_core_<product>  OBJECT library: the shared units (with the
#                           product's own variants in place of those it
#                           replaces) plus the product-only units
#   norvath-<product>       shared library exporting ConvertNetworkFile only
#
# Each compilation sees the product folder first on the include path, so a
# header there (product.h, or a model delta such as model/delta_knoop.h) is
# the product's own. product.h puts all code of the compilation in namespace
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
    if(EXISTS "${root}/${product}/${src}")
      list(APPEND sources "${root}/${product}/${src}")
    else()
      list(APPEND sources "${root}/${src}")
    endif()
  endforeach()
  foreach(src IN LISTS NORVATH_${PRODUCT}_SOURCES)
    list(APPEND sources "${root}/${src}")
  endforeach()

  set(core norvath_core_${product})
  add_library(${core} OBJECT ${sources})
  target_include_directories(${core} BEFORE PUBLIC "${root}/${product}")
  target_include_directories(${core} PUBLIC "${root}" "${root}/include")
  target_compile_definitions(${core} PUBLIC NORVATH_PRODUCT_${PRODUCT}=1)
  set_target_properties(${core} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  set(lib norvath-${product})
  add_library(${lib} SHARED $<TARGET_OBJECTS:${core}>)
  set_target_properties(${lib} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${root}/cmake/exports.map")
  target_link_options(${lib} PRIVATE
    "-Wl,--version-script=${root}/cmake/exports.map"
    "-Wl,--no-undefined")
endfunction()
