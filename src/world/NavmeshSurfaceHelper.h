// Hands the map baker one navigation surface of the world; helpers sit under the baker's node
// and name the surface they stand for, wherever it lies in the scene.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class NavmeshSurfaceHelper : public Component {
public:
    Ref<NavMeshSurface> navMeshSurface;

    /// Hands the surface out (null when it is gone) and returns true.
    bool GetNavmeshSurface(NavMeshSurface*& surface) const {
        surface = navMeshSurface.Get();
        return true;
    }

    static void Describe(Schema<NavmeshSurfaceHelper>& s) {
        s.Field("navMeshSurface", &NavmeshSurfaceHelper::navMeshSurface);
    }
};

}  // namespace holdout
