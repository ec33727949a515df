# Turns the table of large regions (data/gsc-regions.csv: a header line, then
# one line "L,S,k" for each of the 732 large regions in order) into the
# initialiser that skydata/stars/gsc_regions.cpp includes. A malformed table stops
# the build.
#   cmake -DINPUT=<csv> -DOUTPUT=<inc> -P gsc_region_table.cmake
file(STRINGS "${INPUT}" lines)
list(POP_FRONT lines header)
if(NOT header STREQUAL "L,S,k")
  message(FATAL_ERROR "${INPUT}: the first line is not \"L,S,k\"")
endif()
set(text "")
set(expected 1)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9]+),([0-9]+),([234])$")
    message(FATAL_ERROR "${INPUT}: line of region ${expected} is not \"L,S,k\" with k 2, 3 or 4: ${line}")
  endif()
  if(NOT CMAKE_MATCH_1 EQUAL expected)
    message(FATAL_ERROR "${INPUT}: region ${CMAKE_MATCH_1} where ${expected} was expected")
  endif()
  string(APPEND text "    {${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}},\n")
  math(EXPR expected "${expected} + 1")
endforeach()
if(NOT expected EQUAL 733)
  math(EXPR count "${expected} - 1")
  message(FATAL_ERROR "${INPUT}: ${count} regions where 732 were expected")
endif()
file(WRITE "${OUTPUT}" "${text}")
