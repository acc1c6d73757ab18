# Every third-party library comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(HOLDOUT_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# Bullet's own CONFIG file has broken relative paths on Debian; CMake's module works.
find_package(Bullet REQUIRED MODULE)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()

add_library(holdout_bullet INTERFACE)
target_include_directories(holdout_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(holdout_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither pkg-config nor a CMake config.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
add_library(holdout_recast INTERFACE)
target_include_directories(holdout_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(holdout_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
