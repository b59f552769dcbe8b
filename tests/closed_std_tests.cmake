# norvath_add_closed_std_tests(<prefix> <norvath-gen> <objects> <work dir>
#                              [LATE_ROUNDS <rounds>] [STREAM_ROUNDS <rounds>]
#                              [NULL_STDOUT] [PROPERTIES <test properties...>])
#
# The daemon-like host (tests/entry/closed_std_host.c, target
# norvath_closed_std_host) with standard input, output or error closed in
# turn, tests <prefix>.0, .1 and .2: the Ketmar library converts a network of
# <objects> objects that <norvath-gen> writes first (test <prefix>.network)
# on several threads while the Dorv library keeps refusing it (a Ketmar file)
# and the Ketmar library a file of text, each with its message block. With
# LATE_ROUNDS, tests <prefix>.1-late.0, .1 and .2, side by side, close the
# standard output instead 5 ms after the threads have started, in each of
# <rounds> rounds in all, while the Ketmar library converts the sample and
# both refuse what they cannot read: a file either library opens at that
# moment may take the closed output's place. With STREAM_ROUNDS (Linux),
# test <prefix>.stream makes the host's stdout a stream on a descriptor above
# the standard ones and closes that descriptor instead, before the threads
# start, on the network; tests <prefix>.stream-late.0 and .1, side by side,
# close it 1 ms after the threads have started, in each of <rounds> rounds in
# all, on the sample: the standard descriptors stay open, and the library's
# next file takes the stream's number. With NULL_STDOUT (Linux), tests
# <prefix>.null and <prefix>.null-dorv make the host's stdout NULL, nothing
# closed: the Ketmar library converts the network while the Dorv library
# refuses it, or the Dorv library converts a Dorv network of <objects>
# objects (test <prefix>.network-dorv) while the Ketmar library refuses that,
# each beside the converting library refusing a file of text. The properties are set on each test but the network's.
function(norvath_add_closed_std_tests prefix gen objects work)
  cmake_parse_arguments(PARSE_ARGV 4 arg "NULL_STDOUT" "LATE_ROUNDS;STREAM_ROUNDS" "PROPERTIES")
  set(network "${work}/net.knf")
  add_test(NAME ${prefix}.network COMMAND "${gen}" --objects ${objects} "${network}")
  set_tests_properties(${prefix}.network PROPERTIES FIXTURES_SETUP ${prefix}.network)
  foreach(closed IN ITEMS 0 1 2)
    file(MAKE_DIRECTORY "${work}/closed-${closed}")
    add_test(NAME ${prefix}.${closed}
             COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-ketmar>" "${network}" K9.12
                     "$<TARGET_FILE:norvath-dorv>" D8.12 "${network}" "${work}/closed-${closed}" ${closed})
    set_tests_properties(${prefix}.${closed} PROPERTIES FIXTURES_REQUIRED ${prefix}.network ${arg_PROPERTIES})
  endforeach()
  if(arg_LATE_ROUNDS)
    set(sample "${PROJECT_SOURCE_DIR}/examples/sample-k99.knf")
    math(EXPR rounds "(${arg_LATE_ROUNDS} + 2) / 3")
    foreach(part IN ITEMS 0 1 2)
      file(MAKE_DIRECTORY "${work}/closed-1-late-${part}")
      add_test(NAME ${prefix}.1-late.${part}
               COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-ketmar>" "${sample}" K9.12
                       "$<TARGET_FILE:norvath-dorv>" D8.12 "${sample}" "${work}/closed-1-late-${part}" 1 ${rounds})
      if(arg_PROPERTIES)
        set_tests_properties(${prefix}.1-late.${part} PROPERTIES ${arg_PROPERTIES})
      endif()
    endforeach()
  endif()
  if(arg_STREAM_ROUNDS)
    set(sample "${PROJECT_SOURCE_DIR}/examples/sample-k99.knf")
    file(MAKE_DIRECTORY "${work}/closed-stream")
    add_test(NAME ${prefix}.stream
             COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-ketmar>" "${network}" K9.12
                     "$<TARGET_FILE:norvath-dorv>" D8.12 "${network}" "${work}/closed-stream" stream)
    set_tests_properties(${prefix}.stream PROPERTIES FIXTURES_REQUIRED ${prefix}.network ${arg_PROPERTIES})
    math(EXPR rounds "(${arg_STREAM_ROUNDS} + 1) / 2")
    foreach(part IN ITEMS 0 1)
      file(MAKE_DIRECTORY "${work}/closed-stream-late-${part}")
      add_test(NAME ${prefix}.stream-late.${part}
               COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-ketmar>" "${sample}" K9.12
                       "$<TARGET_FILE:norvath-dorv>" D8.12 "${sample}" "${work}/closed-stream-late-${part}" stream
                       ${rounds})
      if(arg_PROPERTIES)
        set_tests_properties(${prefix}.stream-late.${part} PROPERTIES ${arg_PROPERTIES})
      endif()
    endforeach()
  endif()
  if(arg_NULL_STDOUT)
    set(dorv_network "${work}/net.dnf")
    add_test(NAME ${prefix}.network-dorv COMMAND "${gen}" --dorv --objects ${objects} "${dorv_network}")
    set_tests_properties(${prefix}.network-dorv PROPERTIES FIXTURES_SETUP ${prefix}.network-dorv)
    file(MAKE_DIRECTORY "${work}/null" "${work}/null-dorv")
    add_test(NAME ${prefix}.null
             COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-ketmar>" "${network}" K9.12
                     "$<TARGET_FILE:norvath-dorv>" D8.12 "${network}" "${work}/null" null)
    set_tests_properties(${prefix}.null PROPERTIES FIXTURES_REQUIRED ${prefix}.network ${arg_PROPERTIES})
    add_test(NAME ${prefix}.null-dorv
             COMMAND norvath_closed_std_host "$<TARGET_FILE:norvath-dorv>" "${dorv_network}" D8.12
                     "$<TARGET_FILE:norvath-ketmar>" K9.12 "${dorv_network}" "${work}/null-dorv" null)
    set_tests_properties(${prefix}.null-dorv PROPERTIES FIXTURES_REQUIRED ${prefix}.network-dorv ${arg_PROPERTIES})
  endif()
endfunction()
