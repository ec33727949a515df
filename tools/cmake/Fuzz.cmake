# The libFuzzer build of the harnesses in fuzz/ (tools/fuzz.sh configures it
# in a build folder of its own). Every library is compiled with coverage
# instrumentation and the address and undefined-behaviour sanitizers; any
# undefined behaviour stops the run as a finding.
option(ORVANTA_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang only)" OFF)
if(ORVANTA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVANTA_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # clang warns where GCC does not; the test build's -Werror stays the gate.
  list(APPEND ORVANTA_WARNINGS -Wno-error)
endif()
