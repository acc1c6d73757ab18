# Small helpers that keep each module's CMakeLists.txt down to one or two lines.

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
# builds its library by hand (app/) calls it itself. The layers test checks every include against it.
function(holdout_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "${name}: holdout_layer is for the libraries of src/")
  endif()
  string(REPLACE ";" "," deps "${ARG_DEPS}")
  set_property(GLOBAL APPEND PROPERTY HOLDOUT_LAYERS "${name}|${folder}|${deps}")
endfunction()

# Writes what holdout_layer recorded and registers the test that checks it (label unit). Called once,
# after every module of src/ is added.
function(holdout_check_layers)
  get_property(layers GLOBAL PROPERTY HOLDOUT_LAYERS)
  list(SORT layers)
  list(JOIN layers "\n" text)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/layers.txt" CONTENT "${text}\n" @ONLY)
  add_test(NAME layers
    COMMAND "${CMAKE_COMMAND}" "-DSRC=${PROJECT_SOURCE_DIR}/src" "-DLAYERS=${PROJECT_BINARY_DIR}/layers.txt"
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake")
  set_tests_properties(layers PROPERTIES LABELS unit)
endfunction()

# holdout_library(NAME [DEPS lib...]): a static library of every .cpp in the current folder.
# Sub-folders that have their own CMakeLists.txt are separate modules and are skipped.
function(holdout_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  holdout_layer(${name} DEPS ${ARG_DEPS})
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
