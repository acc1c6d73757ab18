// The GLSL ES 3.00 sources of the renderer's programs, kept as files under shaders/ and embedded by
// the build. Each lacks its version line; ShaderLibrary puts the version and the variant defines first.
#pragma once

namespace holdout::shaders {

extern const char* const kMeshVert;
extern const char* const kMeshFrag;
extern const char* const kQuadVert;
extern const char* const kQuadFrag;

}  // namespace holdout::shaders
