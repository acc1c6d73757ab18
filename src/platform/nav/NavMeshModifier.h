// Changes how the geometry under a node enters navigation builds: left out, or given another
// area. It covers the node and its children; a modifier further down overrides it there.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/nav/NavMeshAreas.h"
#include "platform/scene/Component.h"

namespace holdout {

/// Read when a surface builds: a change shows after the next build. A disabled modifier counts
/// as absent.
class NavMeshModifier : public Component {
public:
    static constexpr const char* kTypeName = "NavMeshModifier";
    static void Describe(Schema<NavMeshModifier>& s);

    /// Leave the node's colliders (and its children's) out of the build.
    bool ignoreFromBuild = false;
    /// Give walkable tops under the node `area` instead of the surface's default (NotWalkable
    /// makes a hole, as over a locked bridge).
    bool overrideArea = false;
    NavMeshAreas area = NavMeshAreas::Walkable;
};

}  // namespace holdout
