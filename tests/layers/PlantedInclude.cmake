# Builds a tiny tree with the helpers of cmake/Holdout.cmake: src/low (holdout_game_low) and
# src/high (holdout_game_high, which depends on low). With low including a header of high, in a
# source or as a precompiled header, the build must fail and say which file includes what; without
# it the build must pass.
#
#   cmake -DHOLDOUT_CMAKE=<repo>/cmake -DWORK=<scratch dir> -DGENERATOR=<generator> -P PlantedInclude.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
include(\"${HOLDOUT_CMAKE}/Holdout.cmake\")
add_subdirectory(src/low)
add_subdirectory(src/high)
holdout_check_layers()
")
file(WRITE "${WORK}/src/low/CMakeLists.txt" "holdout_library(holdout_game_low)\n")
file(WRITE "${WORK}/src/low/Low.h" "#pragma once\nint Low();\n")
file(WRITE "${WORK}/src/high/CMakeLists.txt" "holdout_library(holdout_game_high DEPS holdout_game_low)\n")
file(WRITE "${WORK}/src/high/High.h" "#pragma once\n#include \"low/Low.h\"\ninline int High() { return Low() + 1; }\n")
file(WRITE "${WORK}/src/high/High.cpp" "#include \"high/High.h\"\nint Higher() { return High() + 1; }\n")
set(planted "#include \"low/Low.h\"\n#include \"high/High.h\"\nint Low() { return 1; }\n")
file(WRITE "${WORK}/src/low/Low.cpp" "${planted}")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}" -B "${WORK}/build" -G "${GENERATOR}"
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the tiny tree does not configure:\n${out}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build"
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(built EQUAL 0)
  message(FATAL_ERROR "the build passed with src/low/Low.cpp including high/High.h:\n${out}")
endif()
string(FIND "${out}" "src/low/Low.cpp: includes \"high/High.h\" of holdout_game_high" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the failed build does not name the file and the include:\n${out}")
endif()
# The check runs before the library compiles: nothing of low was built.
if(EXISTS "${WORK}/build/src/low/libholdout_game_low.a")
  message(FATAL_ERROR "holdout_game_low was built although its includes are wrong")
endif()

# A precompiled header is an include of every file of its library: the same rule holds, also for
# one given after the layers were declared, reused from another target, as a list of its own.
file(WRITE "${WORK}/src/low/Low.cpp" "#include \"low/Low.h\"\nint Low() { return 1; }\n")
file(WRITE "${WORK}/pch/Common.h" "#pragma once\n#include <vector>\n#include \"high/High.h\"\n")
file(WRITE "${WORK}/pch/pch.cpp" "\n")
file(APPEND "${WORK}/CMakeLists.txt" "add_library(planted_pch OBJECT pch/pch.cpp)
target_include_directories(planted_pch PRIVATE src)
target_precompile_headers(planted_pch PRIVATE \"\${PROJECT_SOURCE_DIR}/pch/Common.h\")
target_precompile_headers(holdout_game_low REUSE_FROM planted_pch)
")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build"
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "the precompiled headers of holdout_game_low (${WORK}/pch/Common.h): includes \"high/High.h\"" named)
if(built EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "a precompiled header of low holding a header of high is not refused by name:\n${out}")
endif()

# Both taken out, the same build passes.
file(WRITE "${WORK}/pch/Common.h" "#pragma once\n#include <vector>\n")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build"
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the build fails with the layers in order:\n${out}")
endif()
message("a wrong include fails the build and is named: ${WORK}")
