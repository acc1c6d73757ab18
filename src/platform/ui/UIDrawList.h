// What the UI toolkit hands the renderer each frame: textured, coloured triangles, drawn after
// the 3D scene in list order with straight-alpha blending (src alpha, one minus src alpha).
//   Screen commands: positions are screen pixels, y up from the bottom-left, z = 0; no depth test.
//   World commands: positions are world coordinates; draw them with the camera's view-projection,
//   depth test on and depth writes off, so world-space panels hide behind the scene.
// Texture coordinates address ImageData rows as stored: (0, 0) is the left of the first (top)
// row, v grows down the rows. A texture's `version` moves whenever its pixels change.
#pragma once

#include "platform/render/TriangleDrawList.h"

namespace holdout {

// The renderer's own triangle list, so a frame's UI is drawn without a copy.
using UIVertex = TriangleVertex;
using UISpace = TriangleSpace;
using UIDrawCommand = TriangleCommand;

struct UIDrawList : TriangleDrawList {
    /// The pixel size the screen commands were laid out for.
    int screenWidth = 0;
    int screenHeight = 0;
};

}  // namespace holdout
