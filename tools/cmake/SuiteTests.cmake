# Writes one CTest test per GoogleTest suite of a test program, so that each
# suite runs in a process of its own (one process per test case would start
# Qt and the sanitizers hundreds of times over).
#
# cmake -D PROGRAM=... -D NAME=... -D LABEL=... -D SUPPRESSIONS=... -D OUTPUT=... -P SuiteTests.cmake
foreach(required PROGRAM NAME LABEL SUPPRESSIONS OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "SuiteTests.cmake: ${required} is missing")
  endif()
endforeach()

set(ENV{LSAN_OPTIONS} "suppressions=${SUPPRESSIONS}")
execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, perhaps
  # followed by a comment naming the type parameter.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${NAME}:${suite}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${NAME}:${suite}]=] PROPERTIES LABELS ${LABEL}"
      " ENVIRONMENT [=[LSAN_OPTIONS=suppressions=${SUPPRESSIONS}]=])\n")
  endif()
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no test suites")
endif()
file(WRITE "${OUTPUT}" "${script}")
