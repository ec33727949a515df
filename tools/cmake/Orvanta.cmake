# Build functions shared by every folder of the project.

# Every configuration warns; only the test preset (and so the test command and
# CI) turns warnings into errors, so that a packager's plain build with another
# compiler or optimisation level still builds.
option(ORVANTA_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
set(ORVANTA_WARNINGS -Wall -Wextra -Wpedantic $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual> -Wshadow)
if(ORVANTA_WARNINGS_AS_ERRORS)
  list(APPEND ORVANTA_WARNINGS -Werror)
endif()
set(ORVANTA_TEST_LABELS unit render accuracy)

# The tiers of the libraries, lowest first. A library may link libraries of
# its own tier and of lower ones, never of a higher one.
set(ORVANTA_TIERS platform framework widgets astro_core astro_bodies graphics skydata solarsystem skyview app
    palettes objectui web program)

# orvanta_tier(TARGET TIER)
# Declares the tier of a library; orvanta_check_tiers() checks its links.
function(orvanta_tier target tier)
  list(FIND ORVANTA_TIERS "${tier}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "Unknown tier '${tier}' for ${target} (tiers: ${ORVANTA_TIERS})")
  endif()
  set_property(TARGET ${target} PROPERTY ORVANTA_TIER "${tier}")
  set_property(GLOBAL APPEND PROPERTY ORVANTA_TIERED_TARGETS ${target})
endfunction()

# orvanta_check_tiers()
# Fails the configuration when a library with a tier links, directly, a
# library of a higher tier. Called once every library is declared.
function(orvanta_check_tiers)
  get_property(targets GLOBAL PROPERTY ORVANTA_TIERED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(tier ${target} ORVANTA_TIER)
    list(FIND ORVANTA_TIERS "${tier}" rank)
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link AND TARGET "${link}")
        get_target_property(link_tier ${link} ORVANTA_TIER)
        if(link_tier)
          list(FIND ORVANTA_TIERS "${link_tier}" link_rank)
          if(link_rank GREATER rank)
            message(SEND_ERROR
              "${target} (tier ${tier}) links ${link} of the higher tier ${link_tier}")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# orvanta_batch(TARGET SIZE)
# Compiles the target's sources in batches of SIZE, each batch one
# translation unit: most of a source's compile time goes to parsing the same
# standard library, Qt and JSON headers and instantiating the same templates,
# which a batch does once. The sources of a batched target share their
# anonymous namespaces and using-directives, so the names they declare there
# must all differ, and differ from the names another source of the target
# takes from a namespace it uses: the anonymous one would win unnoticed.
function(orvanta_batch target size)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
endfunction()

# Library and test sources go in batches of thirty-two. A third of a test
# batch's compile time is parsing the headers its sources share (GoogleTest,
# the standard library, Qt) and more goes to instantiating the same
# templates, which a batch does once: batches of sixteen took about a third
# less compiler time than batches of eight, and batches of thirty-two about a
# quarter less again; the libraries' batches of thirty-two took a fifth less
# than batches of sixteen. A thirty-two-source test batch needs up to about a
# GiB of compiler memory. Precompiling GoogleTest and the standard library
# for the test programs saved nothing: loading the 100 MB precompiled header
# cost as much as the parsing it spared.
#
# A test program's sources are cut into as few batches of at most
# ORVANTA_TEST_BATCH as hold them, all of one size (see orvanta_test): a test
# batch's fixed cost is about that of twenty of its sources, so a last batch
# of five or ten cost half as much again as the full batch before it. A
# sixty-source test batch needs up to about two GiB of compiler memory.
set(ORVANTA_LIBRARY_BATCH 32)
set(ORVANTA_TEST_BATCH 64)

# orvanta_subfolders(VAR)
# Sets VAR to the names of the calling folder's sub-folders, sorted, for the
# FOLDERS of a library or of tests whose every sub-folder belongs to them; a
# sub-folder added later is found at the next build.
function(orvanta_subfolders var)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  set(folders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
      list(APPEND folders ${entry})
    endif()
  endforeach()
  set(${var} ${folders} PARENT_SCOPE)
endfunction()

# orvanta_library(NAME TIER tier [LINKS targets...] [PRIVATE_LINKS targets...]
#                 [FOLDERS subfolders...] [EXCLUDE files...])
# A static library of every .cpp file in the calling folder and the
# sub-folders named (other sub-folders hold libraries of their own), compiled
# in batches (see orvanta_batch), less the files of EXCLUDE (relative to the
# folder; they belong to a library of their own). PRIVATE_LINKS serve its own
# sources only: their include paths do not reach its users.
function(orvanta_library name)
  cmake_parse_arguments(ARG "" "TIER" "LINKS;PRIVATE_LINKS;FOLDERS;EXCLUDE" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_FOLDERS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    # A folder whose code has not arrived yet still offers its name to its users.
    orvanta_interface(${name} TIER "${ARG_TIER}" LINKS ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ORVANTA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  orvanta_batch(${name} ${ORVANTA_LIBRARY_BATCH})
  if(ARG_TIER)
    orvanta_tier(${name} ${ARG_TIER})
  endif()
endfunction()

# orvanta_interface(NAME TIER tier [LINKS targets...])
# A header-only library.
function(orvanta_interface name)
  cmake_parse_arguments(ARG "" "TIER" "LINKS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  if(ARG_TIER)
    orvanta_tier(${name} ${ARG_TIER})
  endif()
endfunction()

# orvanta_executable(NAME SOURCES files... [LINKS targets...])
function(orvanta_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ORVANTA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# orvanta_plugin(NAME SOURCES files... [EXPORTS symbols...] [LINKS targets...] [NO_ENTRY])
# A plug-in library: the module <build folder>/NAME.plug (no prefix), C11 or
# C++20 with our warnings, every symbol hidden but DoOperation and the
# EXPORTS, which a test reaches through the loader. NO_ENTRY: a library
# without DoOperation, for the tests.
function(orvanta_plugin name)
  cmake_parse_arguments(ARG "NO_ENTRY" "" "SOURCES;EXPORTS;LINKS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".plug" OUTPUT_NAME ${name}
                        C_STANDARD 11 C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ORVANTA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set(exports "${CMAKE_CURRENT_BINARY_DIR}/${name}.exports")
  set(exported ${ARG_EXPORTS})
  if(NOT ARG_NO_ENTRY)
    list(PREPEND exported DoOperation)
  endif()
  list(JOIN exported "; " global)
  file(CONFIGURE OUTPUT "${exports}" CONTENT "{ global: ${global}; local: *; };\n")
  target_link_options(${name} PRIVATE "-Wl,--version-script=${exports}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${exports}")
endfunction()

# orvanta_tests_read_built_data(targets...)
# Test programs that read the program's texts from the built resource file
# and its sky from the built data folder, and keep their images under
# test-output: each existing target waits for the data folder and is told
# the three paths.
function(orvanta_tests_read_built_data)
  foreach(tests ${ARGN})
    if(TARGET ${tests})
      add_dependencies(${tests} orvanta_data)
      target_compile_definitions(${tests} PRIVATE
        ORVANTA_BUILT_RESOURCE_FILE="${CMAKE_BINARY_DIR}/bin/Orvanta Data/OVData.qtr"
        ORVANTA_BUILT_DATA_FOLDER="${CMAKE_BINARY_DIR}/bin/Orvanta Data"
        ORVANTA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
    endif()
  endforeach()
endfunction()

# orvanta_tests(FOLDER [PLAIN] [BATCHED] LINKS targets... [FOLDERS subfolders...]
#               [ALONE suites...])
# One test executable per label from the test files of the calling folder and
# the sub-folders named
# (PLAIN: with a main of GoogleTest alone, for code that needs no Qt):
#   *_test.cpp           -> <folder>_unit_tests
#   *_render_test.cpp    -> <folder>_render_tests
#   *_accuracy_test.cpp  -> <folder>_accuracy_tests
# BATCHED compiles each of those programs in batches (see orvanta_batch).
# The suites of ALONE each run in a process of their own (see SuiteTests.cmake).
function(orvanta_tests folder)
  cmake_parse_arguments(ARG "PLAIN;BATCHED" "" "LINKS;FOLDERS;ALONE" ${ARGN})
  set(plain "")
  if(ARG_PLAIN)
    set(plain PLAIN)
  endif()
  set(batched "")
  if(ARG_BATCHED)
    set(batched BATCHED)
  endif()
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS ARG_FOLDERS)
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  set(all_tests "")
  set(render_tests "")
  set(accuracy_tests "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    list(APPEND all_tests ${found})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*_render_test.cpp)
    list(APPEND render_tests ${found})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*_accuracy_test.cpp)
    list(APPEND accuracy_tests ${found})
  endforeach()
  # Batches are cut from the sources in order of their file names, wherever
  # they lie, so moving a test between sub-folders does not regroup them.
  set(keyed "")
  foreach(file IN LISTS all_tests)
    get_filename_component(file_name "${file}" NAME)
    list(APPEND keyed "${file_name}|${file}")
  endforeach()
  list(SORT keyed)
  list(TRANSFORM keyed REPLACE "^[^|]*\\|" "")
  set(all_tests ${keyed})
  set(unit_tests ${all_tests})
  if(render_tests)
    list(REMOVE_ITEM unit_tests ${render_tests})
  endif()
  if(accuracy_tests)
    list(REMOVE_ITEM unit_tests ${accuracy_tests})
  endif()
  foreach(label IN LISTS ORVANTA_TEST_LABELS)
    if(${label}_tests)
      orvanta_test(${folder}_${label}_tests ${label} ${plain} ${batched} SOURCES ${${label}_tests} LINKS ${ARG_LINKS}
                   ALONE ${ARG_ALONE})
    endif()
  endforeach()
endfunction()

# orvanta_even_test_batches(TARGET)
# Batches the test program's sources in as few batches of at most
# ORVANTA_TEST_BATCH as hold them, all of one size.
function(orvanta_even_test_batches target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  math(EXPR batches "(${count} + ${ORVANTA_TEST_BATCH} - 1) / ${ORVANTA_TEST_BATCH}")
  math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
  orvanta_batch(${target} ${size})
endfunction()

# orvanta_test(NAME LABEL [PLAIN] [BATCHED] SOURCES files... LINKS targets... [ALONE suites...])
function(orvanta_test name label)
  cmake_parse_arguments(ARG "PLAIN;BATCHED" "" "SOURCES;LINKS;ALONE" ${ARGN})
  set(main ov_test_support)
  if(ARG_PLAIN)
    set(main ov_plain_test_main)
  endif()
  if(NOT label IN_LIST ORVANTA_TEST_LABELS)
    message(FATAL_ERROR "Unknown test label '${label}' for ${name}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Test code is compiled without optimisation in the sanitizer build: it
  # compiles about a third faster and runs in moments either way.
  target_compile_options(${name} PRIVATE ${ORVANTA_WARNINGS} $<$<CONFIG:Debug>:-O0>)
  target_link_libraries(${name} PRIVATE ${main} ${ARG_LINKS} GTest::gtest)
  # A fixture in an anonymous namespace is defined in a file the batch
  # includes, which GCC would warn about.
  if(ARG_BATCHED)
    # Sized once the folder has added the program's last sources.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL orvanta_even_test_batches [[${name}]])")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # The address and undefined-behaviour sanitizer options are built into the
  # shared test main; the leak suppressions come from here. After each link
  # the program lists its suites, and CTest runs them in groups.
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  string(REPLACE ";" "," alone "${ARG_ALONE}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D NAME=${name} -D LABEL=${label}
            -D SUPPRESSIONS=${PROJECT_SOURCE_DIR}/tests/lsan.supp -D OUTPUT=${suites}
            -D ALONE=${alone}
            -P ${PROJECT_SOURCE_DIR}/tools/cmake/SuiteTests.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS [=[${suites}]=])\n"
    "  include([=[${suites}]=])\n"
    "else()\n"
    "  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# orvanta_compile_resources(TARGET name OUTPUT file SOURCES_DIR folder SCHEMA files...
#                           [EXTRA_SOURCES_DIRS folders... EXTRA_DEPENDS files...])
# Compiles every JSON source under SOURCES_DIR with the record tables SCHEMA
# (joined; a test passes ${ORVANTA_RESOURCE_SCHEMA} and its own classes) into
# the resource file OUTPUT at build time, again whenever a file under
# SOURCES_DIR (sources, images, sounds), a schema or the compiler changes.
# EXTRA_SOURCES_DIRS are further folders of sources that the build itself
# writes; EXTRA_DEPENDS names the files written there (outputs of custom
# commands of the same folder), on which OUTPUT then depends. No type and id
# may be defined twice across all the folders.
# TARGET is part of `all`; add it as a dependency of whatever reads OUTPUT.
function(orvanta_compile_resources)
  cmake_parse_arguments(ARG "" "TARGET;OUTPUT;SOURCES_DIR" "SCHEMA;EXTRA_SOURCES_DIRS;EXTRA_DEPENDS" ${ARGN})
  foreach(required TARGET OUTPUT SOURCES_DIR SCHEMA)
    if(NOT ARG_${required})
      message(FATAL_ERROR "orvanta_compile_resources: ${required} is missing")
    endif()
  endforeach()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${ARG_SOURCES_DIR}/*)
  get_filename_component(output_dir "${ARG_OUTPUT}" DIRECTORY)
  list(POP_FRONT ARG_SCHEMA first_schema)
  set(extra_options "")
  foreach(folder IN LISTS ARG_EXTRA_SOURCES_DIRS)
    list(APPEND extra_options --extra-sources "${folder}")
  endforeach()
  add_custom_command(
    OUTPUT "${ARG_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND orvanta-rescomp ${extra_options} "${ARG_SOURCES_DIR}" "${first_schema}" "${ARG_OUTPUT}" ${ARG_SCHEMA}
    DEPENDS orvanta-rescomp ${inputs} "${first_schema}" ${ARG_SCHEMA} ${ARG_EXTRA_DEPENDS}
    COMMENT "Compiling resources into ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS "${ARG_OUTPUT}")
endfunction()

# orvanta_package_file_paths(variable owner package:path...)
# Sets variable to the paths of the Debian package files that owner (a file
# the build writes) reads. A package that tools/debian-packages.txt does not
# list, or a file that is missing, fails the configuration with the
# package's name. Nothing is downloaded.
function(orvanta_package_file_paths variable owner)
  file(STRINGS ${PROJECT_SOURCE_DIR}/tools/debian-packages.txt listed_packages)
  set(package_paths "")
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" ":" colon)
    if(colon LESS 1)
      message(FATAL_ERROR "${owner}: '${entry}' is not package:path")
    endif()
    string(SUBSTRING "${entry}" 0 ${colon} package)
    math(EXPR path_start "${colon} + 1")
    string(SUBSTRING "${entry}" ${path_start} -1 path)
    if(NOT package IN_LIST listed_packages)
      message(FATAL_ERROR "${owner} reads ${path} of the package ${package}, "
                          "which tools/debian-packages.txt does not list")
    endif()
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${owner} needs ${path} of the Debian package ${package}: "
                          "install it (apt-get install ${package})")
    endif()
    list(APPEND package_paths "${path}")
  endforeach()
  set(${variable} ${package_paths} PARENT_SCOPE)
endfunction()

# orvanta_data_file(TARGET target OUTPUT name COMMAND command... [INPUTS files...]
#                   [PACKAGE_FILES package:path...] [DEPENDS targets...]
#                   [BYPRODUCTS names...])
# Declares one file of "Orvanta Data" beside the executable: the command
# writes <build>/bin/Orvanta Data/NAME (the command receives the full path in
# place of the word @OUTPUT@, and the folder's in place of @FOLDER@), and the
# further files of BYPRODUCTS there, from project inputs (under data/) and
# from files of the Debian packages of tools/debian-packages.txt. A package that is not
# listed there, or a package file that is missing, fails the configuration
# with the package's name. Nothing is downloaded. TARGET is part of `all` and
# of orvanta_data, which the program depends on.
function(orvanta_data_file)
  cmake_parse_arguments(ARG "" "TARGET;OUTPUT" "COMMAND;INPUTS;PACKAGE_FILES;DEPENDS;BYPRODUCTS" ${ARGN})
  foreach(required TARGET OUTPUT COMMAND)
    if(NOT ARG_${required})
      message(FATAL_ERROR "orvanta_data_file: ${required} is missing")
    endif()
  endforeach()
  orvanta_package_file_paths(package_paths "${ARG_OUTPUT}" ${ARG_PACKAGE_FILES})
  set(folder "${CMAKE_BINARY_DIR}/bin/Orvanta Data")
  set(output "${folder}/${ARG_OUTPUT}")
  list(TRANSFORM ARG_COMMAND REPLACE "@OUTPUT@" "${output}")
  list(TRANSFORM ARG_COMMAND REPLACE "@FOLDER@" "${folder}")
  list(TRANSFORM ARG_BYPRODUCTS PREPEND "${folder}/")
  add_custom_command(
    OUTPUT "${output}"
    BYPRODUCTS ${ARG_BYPRODUCTS}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${ARG_COMMAND}
    DEPENDS ${ARG_INPUTS} ${package_paths} ${ARG_DEPENDS}
    COMMENT "Writing ${output}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS "${output}")
  add_dependencies(orvanta_data ${ARG_TARGET})
endfunction()
