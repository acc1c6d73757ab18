# Checks the layers of src/: every #include of a header under src/ must name a folder whose library
# the including folder's library depends on (directly or through its dependencies), and the
# dependencies between the libraries must not form a loop. A library's precompiled headers count
# as its includes.
#
#   cmake -DSRC=<src dir> -DLAYERS=<layers file> [-DLIBRARY=<library> -DSTAMP=<file>] -P CheckLayers.cmake
#
# The layers file is written at configure time (holdout_check_layers in Holdout.cmake), one line
# per library: "<library>|<folder under src>|<dep>,<dep>,...|<precompiled header>,...". Folders added
# later need nothing here: declaring their library with holdout_library is enough.
# Without LIBRARY every library is checked (the layers test); with it only the files of that
# library's folder, its DEPS and its precompiled headers, and STAMP is touched when they hold: each
# library's build runs it so (holdout_layer), and a wrong include fails the build.

cmake_minimum_required(VERSION 3.25)

if(NOT SRC OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSRC=<src dir> -DLAYERS=<layers file> -P CheckLayers.cmake")
endif()

file(STRINGS "${LAYERS}" layer_lines)
set(libs)
set(folders)
foreach(line IN LISTS layer_lines)
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 lib)
  list(GET parts 1 folder)
  list(LENGTH parts n)
  set(deps)
  if(n GREATER 2)
    list(GET parts 2 deps)
    string(REPLACE "," ";" deps "${deps}")
  endif()
  set(pch)
  if(n GREATER 3)
    list(GET parts 3 pch)
    string(REPLACE "," ";" pch "${pch}")
  endif()
  set(pch_of_${lib} ${pch})
  list(APPEND libs ${lib})
  list(APPEND folders ${folder})
  set(folder_of_${lib} ${folder})
  set(lib_of_${folder} ${lib})
  set(deps_of_${lib} ${deps})
endforeach()

if(LIBRARY AND NOT LIBRARY IN_LIST libs)
  message(FATAL_ERROR "${LIBRARY} is no library of ${LAYERS}")
endif()
# The libraries whose own files, DEPS and precompiled headers are checked here.
if(LIBRARY)
  set(checked_libs ${LIBRARY})
else()
  set(checked_libs ${libs})
endif()

set(errors 0)
macro(report msg)
  message("${msg}")
  math(EXPR errors "${errors} + 1")
endmacro()

# Only the libraries of src/ matter; other dependencies (system packages, helpers) are dropped, but
# a name that looks like one of ours and is no library is a mistake (a renamed or missing folder).
foreach(lib IN LISTS libs)
  set(kept)
  foreach(dep IN LISTS deps_of_${lib})
    if(dep IN_LIST libs)
      list(APPEND kept ${dep})
    elseif(dep MATCHES "^holdout_(platform|game)_" AND lib IN_LIST checked_libs)
      report("src/${folder_of_${lib}}/CMakeLists.txt: ${lib} depends on ${dep}, which is no library of src/")
    endif()
  endforeach()
  set(deps_of_${lib} ${kept})
endforeach()

# Everything each library may see: its own folder and the closure of its dependencies.
foreach(lib IN LISTS libs)
  set(seen ${lib})
  set(todo ${deps_of_${lib}})
  while(todo)
    list(POP_FRONT todo dep)
    if(NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      list(APPEND todo ${deps_of_${dep}})
    endif()
  endwhile()
  set(sees_${lib} ${seen})
endforeach()

# Loops: a library that reaches itself through a dependency.
set(looped)
foreach(lib IN LISTS checked_libs)
  foreach(dep IN LISTS deps_of_${lib})
    if(lib IN_LIST sees_${dep} AND NOT lib IN_LIST looped)
      list(APPEND looped ${lib})
      report("src/${folder_of_${lib}}/CMakeLists.txt: ${lib} depends on ${dep}, which depends on ${lib} in turn: a loop")
    endif()
  endforeach()
endforeach()

# The deepest declared folder that holds PATH (a path relative to src/), or "" if none does.
function(owner_of path out)
  set(best "")
  set(best_len 0)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" len)
    if(path MATCHES "^${folder}/" AND len GREATER best_len)
      set(best ${folder})
      set(best_len ${len})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB top_dirs LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
set(checked 0)

# Checks that WHO (a file of src/, or a library's precompiled header list) of library LIB in folder
# DIR may include TARGET, as written between the quotes or angle brackets.
macro(check_include who lib dir target)
  set(inc_target "${target}")
  set(inc_ok TRUE)
  # A header next to the includer, named without its folder.
  if(NOT "${dir}" STREQUAL "" AND EXISTS "${SRC}/${dir}/${inc_target}" AND NOT IS_DIRECTORY "${SRC}/${dir}/${inc_target}")
    file(RELATIVE_PATH inc_target "${SRC}" "${SRC}/${dir}/${inc_target}")
  elseif(NOT EXISTS "${SRC}/${inc_target}")
    set(inc_ok FALSE)
    # Not one of ours (the standard library, a system package), unless it names a folder of src/.
    string(REGEX REPLACE "/.*$" "" first "${inc_target}")
    if(inc_target MATCHES "/" AND first IN_LIST top_dirs)
      report("${who}: includes \"${inc_target}\", which does not exist under src/")
    endif()
  endif()
  if(inc_ok)
    owner_of("${inc_target}" theirs)
    if(theirs STREQUAL "")
      report("${who}: includes \"${inc_target}\", whose folder no library holds")
    else()
      set(their_lib ${lib_of_${theirs}})
      math(EXPR checked "${checked} + 1")
      if(NOT their_lib IN_LIST sees_${lib})
        report("${who}: includes \"${inc_target}\" of ${their_lib}, but ${lib} does not depend on it (DEPS in src/${folder_of_${lib}}/CMakeLists.txt, directly or through its dependencies)")
      endif()
    endif()
  endif()
endmacro()

if(LIBRARY)
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/${folder_of_${LIBRARY}}/*.h" "${SRC}/${folder_of_${LIBRARY}}/*.hpp"
       "${SRC}/${folder_of_${LIBRARY}}/*.cpp" "${SRC}/${folder_of_${LIBRARY}}/*.inl")
else()
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.inl")
endif()
list(SORT files)
foreach(file IN LISTS files)
  owner_of("${file}" own)
  if(own STREQUAL "")
    report("src/${file}: no library holds this folder; give it a CMakeLists.txt with holdout_library")
    continue()
  endif()
  set(lib ${lib_of_${own}})
  # A sub-folder with a library of its own is checked with that library.
  if(NOT lib IN_LIST checked_libs)
    continue()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(inc IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" target "${inc}")
    check_include("src/${file}" ${lib} "${dir}" "${target}")
  endforeach()
endforeach()

# Precompiled headers are seen by every file of their library: they obey the same rule. One that is
# a file of its own outside src/ (a list of outside headers) is read, and what it includes counts.
foreach(lib IN LISTS checked_libs)
  set(who "src/${folder_of_${lib}}/CMakeLists.txt: the precompiled headers of ${lib}")
  foreach(header IN LISTS pch_of_${lib})
    if(IS_ABSOLUTE "${header}" AND EXISTS "${header}" AND NOT IS_DIRECTORY "${header}")
      file(STRINGS "${header}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
      foreach(inc IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" target "${inc}")
        check_include("${who} (${header})" ${lib} "" "${target}")
      endforeach()
    else()
      check_include("${who}" ${lib} "" "${header}")
    endif()
  endforeach()
endforeach()

list(LENGTH libs nlibs)
if(LIBRARY)
  if(errors GREATER 0)
    message(FATAL_ERROR "${errors} layer error(s) in ${LIBRARY}")
  endif()
  file(TOUCH "${STAMP}")
  return()
endif()
if(errors GREATER 0)
  message(FATAL_ERROR "${errors} layer error(s) in ${nlibs} libraries")
endif()
message("layers hold: ${nlibs} libraries, ${checked} includes between src/ headers checked")
