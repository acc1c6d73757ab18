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

# Registers the test that checks every library (label unit) and, once the whole project is read
# (precompiled headers may be given to the libraries after this call), writes what holdout_layer
# recorded, with each library's precompiled headers. Called once, after every module of src/ is added.
function(holdout_check_layers)
  add_test(NAME layers
    COMMAND "${CMAKE_COMMAND}" "-DSRC=${PROJECT_SOURCE_DIR}/src" "-DLAYERS=${PROJECT_BINARY_DIR}/layers.txt"
            -P "${HOLDOUT_CHECK_LAYERS}")
  set_tests_properties(layers PROPERTIES LABELS unit)
  cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL holdout_write_layers)
endfunction()

function(holdout_write_layers)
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

# Every target TARGET links, directly or through others, TARGET included.
function(holdout_link_closure target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET "${t}" OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS links interface)
      if(l AND NOT l MATCHES "^\\$<|-NOTFOUND$")
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A clean build (CI's, a fresh clone's) spends most of its time parsing the same headers in every
# source and instantiating the same templates again for each. holdout_compile_faster(FOLDER...)
# applies to every library and program under the folders (src before the layers are written, so
# that the check sees the precompiled headers; tests, bench and fuzz at the end); modules need
# nothing in their own CMakeLists.txt:
# - HOLDOUT_PCH: headers compiled once per tree, each set by one small target that every target
#   reuses: cmake/pch/Common.h (the standard library, JSON, GLM); with the authored fields' schema
#   (platform/authoring/Schema.h and the scene classes it reads) for the targets that may include
#   it; with GoogleTest for the test programs. The layer check holds the precompiled headers to the
#   same rule as an #include, so a library is given only what its DEPS allow.
# - HOLDOUT_UNITY: test programs (or, with "all", libraries too) compile their sources in batches of
#   HOLDOUT_UNITY_BATCH, so each batch parses and instantiates its headers once.
function(holdout_compile_faster)
  if(HOLDOUT_PCH AND NOT TARGET holdout_pch)
    # Their flags are the project's, as everyone's. The engine sets see src/ (linking the library
    # they read would make it wait for its own precompiled headers).
    set(pch_cpp "${PROJECT_BINARY_DIR}/holdout_pch.cpp")
    file(CONFIGURE OUTPUT "${pch_cpp}" CONTENT "// The precompiled headers' own source.\n")
    set(common "${PROJECT_SOURCE_DIR}/cmake/pch/Common.h")
    set(tests "${PROJECT_SOURCE_DIR}/cmake/pch/Tests.h")
    set(engine [["platform/authoring/Schema.h"]])
    foreach(set "" _engine _tests _tests_engine)
      add_library(holdout_pch${set} OBJECT "${pch_cpp}")
      target_link_libraries(holdout_pch${set} PRIVATE nlohmann_json::nlohmann_json glm::glm)
    endforeach()
    target_precompile_headers(holdout_pch PRIVATE "${common}")
    target_precompile_headers(holdout_pch_engine PRIVATE "${common}" ${engine})
    target_include_directories(holdout_pch_engine PRIVATE "${PROJECT_SOURCE_DIR}/src")
    target_precompile_headers(holdout_pch_tests PRIVATE "${tests}")
    target_link_libraries(holdout_pch_tests PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(holdout_pch_tests_engine PRIVATE "${tests}" ${engine})
    target_link_libraries(holdout_pch_tests_engine PRIVATE GTest::gtest GTest::gmock)
    target_include_directories(holdout_pch_tests_engine PRIVATE "${PROJECT_SOURCE_DIR}/src")
  endif()
  set(targets)
  holdout_targets_below("${PROJECT_SOURCE_DIR}" all)
  foreach(t IN LISTS all)
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}" "${dir}")
    foreach(folder IN LISTS ARGN)
      if(dir MATCHES "^${folder}(/|$)")
        list(APPEND targets ${t})
      endif()
    endforeach()
  endforeach()
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR t MATCHES "^holdout_pch")
      continue()
    endif()
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(excluded OR NOT sources)
      continue()
    endif()
    holdout_link_closure(${t} closure)
    set(tested OFF)
    if("GTest::gtest" IN_LIST closure)
      set(tested ON)
    endif()
    if(HOLDOUT_PCH)
      set(set "")
      if(tested)
        set(set "_tests")
      endif()
      if("holdout_platform_authoring" IN_LIST closure)
        set(set "${set}_engine")
      endif()
      target_precompile_headers(${t} REUSE_FROM holdout_pch${set})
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
