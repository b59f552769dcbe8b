# norvath_add_closed_std_tests(<prefix> <norvath-gen> <objects> <work dir> [test properties...])
#
# The daemon-like host (tests/entry/closed_std_host.c, target
# norvath_closed_std_host) with standard input, output or error closed in
# turn, tests <prefix>.0, .1 and .2: the Ketmar library converts a network of
# <objects> objects that <norvath-gen> writes first (test <prefix>.network)
# while the Dorv library keeps refusing it (a Ketmar file) with its message
# block. The properties are set on each of the three tests.
function(norvath_add_closed_std_tests prefix gen objects work)
  set(network "${work}/net.knf")
  add_test(NAME ${prefix}.network COMMAND "${gen}" --objects ${objects} "${network}")
  set_tests_properties(${prefix}.network PROPERTIES FIXTURES_SETUP ${prefix}.network)
  foreach(closed IN ITEMS 0 1 2)
    file(MAKE_DIRECTORY "${work}/closed-${closed}")
    add_test(NAME ${prefix}.${closed}
             COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-ketmar>" "${network}" K9.12
                     "$<TARGET_FILE:norvath-dorv>" D8.12 "${network}" "${work}/closed-${closed}" ${closed})
    set_tests_properties(${prefix}.${closed} PROPERTIES FIXTURES_REQUIRED ${prefix}.network ${ARGN})
  endforeach()
endfunction()
