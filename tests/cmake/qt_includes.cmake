# Fails when a source or header outside platform/ and tests/ includes a Qt
# header: only the platform layer speaks to Qt.
#
# cmake -D SOURCE_DIR=... -P qt_includes.cmake
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "qt_includes.cmake: SOURCE_DIR is missing")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc")
set(offenders "")
foreach(file IN LISTS files)
  if(file MATCHES "^(platform|tests|build)/" OR file MATCHES "/CMakeFiles/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes
    REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]+|Qt[A-Za-z0-9_]*/[^>\"]*|q[a-z0-9_]+\\.h)[>\"]")
  foreach(line IN LISTS includes)
    string(STRIP "${line}" line)
    list(APPEND offenders "${file}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Qt headers included outside platform/:\n  ${text}")
endif()
