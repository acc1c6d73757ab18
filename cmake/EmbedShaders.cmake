# Run as a script (cmake -P): writes OUTPUT, a C++ file defining one string constant per shader file.
#   -DOUTPUT=file.cpp -DSOURCES="a.vert;b.frag" -DNAMES="kA;kB"
# Each file goes in whole, as a raw string literal, so the renderer compiles exactly what is checked.
list(LENGTH SOURCES count)
math(EXPR last "${count} - 1")
set(text "// Generated from the files under src/platform/render/shaders/ by the build; do not edit.\n")
string(APPEND text "#include \"platform/render/ShaderSources.h\"\n\nnamespace holdout::shaders {\n")
foreach(i RANGE ${last})
  list(GET SOURCES ${i} src)
  list(GET NAMES ${i} name)
  file(READ "${src}" body)
  string(FIND "${body}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${src}: contains the raw-string terminator )glsl\"")
  endif()
  string(APPEND text "\nconst char* const ${name} = R\"glsl(${body})glsl\";\n")
endforeach()
string(APPEND text "\n}  // namespace holdout::shaders\n")
file(WRITE "${OUTPUT}" "${text}")
