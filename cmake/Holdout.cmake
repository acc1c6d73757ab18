# Small helpers that keep each module's CMakeLists.txt down to one or two lines.

set(HOLDOUT_CHECK_LAYERS "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")

# Adds every direct or nested CMakeLists.txt below DIR (sorted, so the order is stable).
function(holdout_add_subdirectories dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d "${l}" DIRECTORY)
    add_subdirectory("${d}")
  endforeach()
endfunction()

# holdout_layer(NAME DEPS lib...): records that library NAME holds the current folder of src/ and
# may see the headers of DEPS (and of their dependencies). holdout_library calls it; a folder that
# builds its library by hand (app/) calls it itself, after add_library. Building the library first
# checks the includes of its folder and its precompiled headers (CheckLayers.cmake): a wrong one
# fails the build, naming the file and the include. The layers test checks every folder at once.
function(holdout_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "${name}: holdout_layer is for the libraries of src/")
  endif()
  string(REPLACE ";" "," deps "${ARG_DEPS}")
  set_property(GLOBAL APPEND PROPERTY HOLDOUT_LAYERS "${name}|${folder}|${deps}")
  file(GLOB_RECURSE own CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.hpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.inl")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.layers-checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DSRC=${PROJECT_SOURCE_DIR}/src" "-DLAYERS=${PROJECT_BINARY_DIR}/layers.txt"
            "-DLIBRARY=${name}" "-DSTAMP=${stamp}" -P "${HOLDOUT_CHECK_LAYERS}"
    DEPENDS ${own} "${PROJECT_BINARY_DIR}/layers.txt" "${HOLDOUT_CHECK_LAYERS}"
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_layers ALL DEPENDS "${stamp}")
  add_dependencies(${name} ${name}_layers)
endfunction()

# Writes what holdout_layer recorded, with each library's precompiled headers, and registers the
# test that checks every library (label unit). Called once, after every module of src/ is added.
function(holdout_check_layers)
  get_property(layers GLOBAL PROPERTY HOLDOUT_LAYERS)
  list(SORT layers)
  set(lines)
  foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" parts "${layer}")
    list(GET parts 0 lib)
    get_target_property(from ${lib} PRECOMPILE_HEADERS_REUSE_FROM)
    if(from)
      get_target_property(pch ${from} PRECOMPILE_HEADERS)
    else()
      get_target_property(pch ${lib} PRECOMPILE_HEADERS)
    endif()
    set(headers)
    if(NOT pch)
      set(pch)
    endif()
    foreach(header IN LISTS pch)
      # As the check reads an #include: the name between the brackets (also inside a generator
      # expression), or a path under src/.
      if(header MATCHES "<([^<>:$\"]+)>")
        set(header "${CMAKE_MATCH_1}")
      elseif(header MATCHES "\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
      elseif(header MATCHES "${PROJECT_SOURCE_DIR}/src/([^>]+)")
        set(header "${CMAKE_MATCH_1}")
      endif()
      list(APPEND headers "${header}")
    endforeach()
    string(REPLACE ";" "," headers "${headers}")
    list(APPEND lines "${layer}|${headers}")
  endforeach()
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/layers.txt" CONTENT "${text}\n" @ONLY)
  add_test(NAME layers
    COMMAND "${CMAKE_COMMAND}" "-DSRC=${PROJECT_SOURCE_DIR}/src" "-DLAYERS=${PROJECT_BINARY_DIR}/layers.txt"
            -P "${HOLDOUT_CHECK_LAYERS}")
  set_tests_properties(layers PROPERTIES LABELS unit)
endfunction()

# holdout_library(NAME [DEPS lib...]): a static library of every .cpp in the current folder.
# Sub-folders that have their own CMakeLists.txt are separate modules and are skipped.
function(holdout_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  holdout_layer(${name} DEPS ${ARG_DEPS})
endfunction()

# holdout_test(NAME LABEL unit|e2e|render DEPS lib...): a GoogleTest program of every .cpp in the
# current folder, registered with CTest under LABEL.
function(holdout_test name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} holdout_testing GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE HOLDOUT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
  set_property(TARGET ${name} PROPERTY HOLDOUT_TEST_LABEL ${ARG_LABEL})
  # holdout_tests_<label> builds the programs of one label only (the ASan stage runs the unit ones).
  if(NOT TARGET holdout_tests_${ARG_LABEL})
    add_custom_target(holdout_tests_${ARG_LABEL})
  endif()
  add_dependencies(holdout_tests_${ARG_LABEL} ${name})
endfunction()

# holdout_long_tests(PROGRAM REGEX [COST n]): the tests of the GoogleTest program PROGRAM (made by
# holdout_test in the same folder) whose full names match REGEX run for minutes (a whole world played
# by the bot, a run killed and started again, a sweep of kills). ctest starts the tests of highest COST
# first, so these run side by side from the start of a stage instead of being the tail that everyone
# waits for (a clean tree has no timings of its own yet). COST (default 1000) orders long tests among
# themselves: give it about the test's seconds under qemu. They also get the label "long" beside their
# own: `ctest -L long` lists them, `ctest -LE long` is the quick run. A test added with add_test takes
# the same: set_tests_properties(NAME PROPERTIES COST 1000 LABELS "e2e;long").
function(holdout_long_tests program regex)
  cmake_parse_arguments(ARG "" "COST" "" ${ARGN})
  if(NOT TARGET ${program})
    return()  # a folder with no sources yet
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 1000)
  endif()
  get_target_property(label ${program} HOLDOUT_TEST_LABEL)
  # The test names are known only once the program has listed them, so ctest applies the properties
  # when it reads the tests, after the program's own list.
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${program}_long_${ARG_COST}.cmake")
  file(WRITE "${file}" "foreach(test IN LISTS ${program}_TESTS)
  if(test MATCHES [==[${regex}]==])
    set_tests_properties(\"\${test}\" PROPERTIES COST ${ARG_COST} LABELS \"${label};long\")
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# holdout_bench(NAME DEPS lib...): a Google Benchmark program of every .cpp in the current folder.
function(holdout_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE HOLDOUT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Every target defined under DIR and the folders below it.
function(holdout_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    holdout_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A clean build (CI's, a fresh clone's) spends most of its time parsing the same outside headers in
# every source and compiling the same inline code again for each. Called once, after every module is
# added, it applies to every library and program of src/, tests/, bench/ and fuzz/ (modules need
# nothing in their own CMakeLists.txt):
# - HOLDOUT_PCH: the headers of cmake/pch/ are compiled once per build (two sets: the programs that
#   link GoogleTest get it too) and every target reuses them. Only outside headers are in them, so
#   no library sees a header of src/ its layer does not allow.
# - HOLDOUT_UNITY: test programs (or, with "all", libraries too) compile their sources in batches of
#   HOLDOUT_UNITY_BATCH, so each batch parses and instantiates its headers once.
function(holdout_compile_faster)
  holdout_targets_below("${PROJECT_SOURCE_DIR}" targets)
  if(HOLDOUT_PCH)
    # Two small targets own the precompiled headers; their flags are the project's, as everyone's.
    set(pch_cpp "${PROJECT_BINARY_DIR}/holdout_pch.cpp")
    file(CONFIGURE OUTPUT "${pch_cpp}" CONTENT "// The precompiled headers' own source.\n")
    add_library(holdout_pch OBJECT "${pch_cpp}")
    target_link_libraries(holdout_pch PRIVATE nlohmann_json::nlohmann_json glm::glm)
    target_precompile_headers(holdout_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/Common.h")
    add_library(holdout_pch_tests OBJECT "${pch_cpp}")
    target_link_libraries(holdout_pch_tests PRIVATE nlohmann_json::nlohmann_json glm::glm GTest::gtest GTest::gmock)
    target_precompile_headers(holdout_pch_tests PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/Tests.h")
  endif()
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}" "${dir}")
    if(NOT dir MATCHES "^(src|tests|bench|fuzz)(/|$)")
      continue()
    endif()
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(excluded OR NOT sources)
      continue()
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    set(tested OFF)
    if(links AND ("GTest::gtest" IN_LIST links OR "holdout_testing" IN_LIST links
                  OR "holdout_game_testing" IN_LIST links))
      set(tested ON)
    endif()
    if(HOLDOUT_PCH)
      if(tested)
        target_precompile_headers(${t} REUSE_FROM holdout_pch_tests)
      else()
        target_precompile_headers(${t} REUSE_FROM holdout_pch)
      endif()
    endif()
    list(LENGTH sources n)
    if(n GREATER 1 AND (HOLDOUT_UNITY STREQUAL "all" OR (HOLDOUT_UNITY STREQUAL "tests" AND tested)))
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HOLDOUT_UNITY_BATCH})
      # A test's fixture in an unnamed namespace is one file's own; in a batch GCC takes the file
      # for a header and warns about the tests derived from it.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()
