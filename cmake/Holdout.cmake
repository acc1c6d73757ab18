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
