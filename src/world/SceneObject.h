// Scenery that follows the game's level: a node shown (or hidden) from its target level on. Its
// kinds also tell the navigation build what the node is: a floor, a wall, stairs, a bridge.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SceneObject : public Component {
public:
    /// The node's state from targetLevel on (the opposite below it).
    bool active = true;
    int targetLevel = 0;

    /// Applies `level`: called before the first frame with the current level and on every change.
    virtual void SetActivation(int level);

    void OnStart() override;

    static void Describe(Schema<SceneObject>& s);
};

/// A floor that joins (or leaves) the walkable ground at its level; the node itself stays.
class FloorSceneObject : public SceneObject {
public:
    Ref<NavMeshModifier> navMeshModifier;
    void SetActivation(int level) override;
    static void Describe(Schema<FloorSceneObject>& s);
};

/// A wall that does not count for navigation below its level, and shows or hides as scenery does.
class WallSceneObject : public SceneObject {
public:
    Ref<NavMeshModifier> navMeshModifier;
    void OnStart() override;
    void SetActivation(int level) override;
    static void Describe(Schema<WallSceneObject>& s);

private:
    bool authoredIgnore_ = false;
};

/// Stairs the navigation build may leave out, shown or hidden as scenery is.
class StairsSceneObject : public SceneObject {
public:
    bool ignore = false;
    Ref<NavMeshModifier> navMeshModifier;
    void SetActivation(int level) override;
    static void Describe(Schema<StairsSceneObject>& s);
};

}  // namespace holdout
