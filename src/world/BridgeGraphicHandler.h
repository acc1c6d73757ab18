// Builds a paid bridge while the player stands at its build spot: its pieces appear one after
// another at the build speed, leaving pauses the build, and coming back resumes it. The finished
// bridge persists, stands at once at later starts, and the navigation is rebuilt over it.
#pragma once

#include <string>
#include <vector>

#include "core/SimpleTrigger.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "world/Unlocker_Bridge.h"

namespace holdout {

class BridgeGraphicHandler : public Component {
public:
    static constexpr const char* kBuiltKeyPrefix = "HasBridgeBuilt";

    /// The pieces shown one after another while building.
    std::vector<Ref<Node>> builtObjects;
    /// What stands there before the bridge is built.
    std::vector<Ref<Node>> notBuiltObjects;
    /// The finished bridge.
    Ref<Node> mainObject;
    /// Build progress per second (1 = complete).
    float buildingSpeed = 0.5f;
    /// Played each time one more piece shows.
    Ref<ParticleSystem> buildParticle;
    Ref<Unlocker_Bridge> unlocker;
    /// The build spot.
    Ref<SimpleTrigger> simpleTrigger;
    /// Who builds.
    LayerMask playerLayer;
    /// The build progress display and its bar.
    Ref<Node> ui;
    Ref<Image> filler;
    /// Blocks the way until the bridge is built.
    Ref<Collider> banCollider;

    /// 0..1; kept across visits (not stored).
    float buildingProgress = 0.f;
    RoutineHandle buildRoutine;

    /// Raised once, when the last piece is in place.
    Action<> bridgeBuiltEvent;

    /// Stored under "HasBridgeBuilt" + the unlocker's key.
    bool HasBridgeBuilt() const;
    /// Pieces shown now.
    int ShownPieces() const;

    void OnStart() override;
    void OnColiderEnter(Collider* collider);
    void OnColiderExit(Collider* collider);

    static void Describe(Schema<BridgeGraphicHandler>& s);

private:
    Routine CheckForBuilding();
    std::string BuiltKey() const;
    bool IsBuilder(const Collider* collider) const;
    void ShowBuilt(bool built);

    WaitForEndOfFrame endOfFrame_;
};

}  // namespace holdout
