// The one place that includes the OpenGL ES 3.0 API. Code stays within ES 3.0 even though Mesa
// hands out a 3.2 context; a desktop core context (the fallback) runs the same calls.
#pragma once

#include <GLES3/gl3.h>
