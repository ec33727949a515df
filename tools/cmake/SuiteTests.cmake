# Writes the CTest tests of a test program: its GoogleTest suites in groups of
# up to eight consecutive suites, each group one process, so that the tests
# still spread over the cores while Qt and the sanitizers start (and the leak
# check runs) a few dozen times rather than once per suite. The suites of
# ALONE, which observe state that is set once per process, run each in a
# process of their own.
#
# cmake -D PROGRAM=... -D NAME=... -D LABEL=... -D SUPPRESSIONS=... -D OUTPUT=...
#       [-D ALONE=suite,suite...] -P SuiteTests.cmake
cmake_minimum_required(VERSION 3.25)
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

string(REPLACE "," ";" ALONE "${ALONE}")
set(suites_per_group 8)
set(groups "")
set(group "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, perhaps
  # followed by a comment naming the type parameter.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST ALONE)
      list(APPEND groups "${suite}")
    else()
      list(APPEND group "${suite}")
      list(LENGTH group size)
      if(size EQUAL suites_per_group)
        string(REPLACE ";" "," group "${group}")
        list(APPEND groups "${group}")
        set(group "")
      endif()
    endif()
  endif()
endforeach()
if(group)
  string(REPLACE ";" "," group "${group}")
  list(APPEND groups "${group}")
endif()
if(NOT groups)
  message(FATAL_ERROR "${PROGRAM} lists no test suites")
endif()

# A group's test is named after its first and last suites.
set(script "")
foreach(group IN LISTS groups)
  string(REPLACE "," ";" members "${group}")
  list(GET members 0 first)
  list(GET members -1 last)
  set(test_name "${NAME}:${first}")
  if(NOT first STREQUAL last)
    set(test_name "${NAME}:${first}..${last}")
  endif()
  list(TRANSFORM members APPEND ".*")
  string(REPLACE ";" ":" filter "${members}")
  string(APPEND script
    "add_test([=[${test_name}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${test_name}]=] PROPERTIES LABELS ${LABEL}"
    " ENVIRONMENT [=[LSAN_OPTIONS=suppressions=${SUPPRESSIONS}]=])\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
