// The unlock area of a survivor place: priced in items like a platform, open only while its place
// allows it and to a payer who leads no survivor yet; it looks at the level whenever the level
// changes or a factory unlocks. The place frees its survivor on onUnlockedEvent.
#pragma once

#include "world/ISurvivorPlace.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class Unlocker_Survivor : public Unlocker_Platform {
public:
    /// The place on this node or a parent, found on creation; tests false when there is none.
    Ref<Object> survivorPlaceLife;
    ISurvivorPlace* survivorPlace = nullptr;
    /// The current payer's node; the survivor place finds the player's savior on it.
    Ref<Node> Savior;

    void OnCreate() override;
    void OnStart() override;
    void CheckLevel(int lvl) override;
    void OnPlayerEnteredTrigger(Collider* other) override;
    Routine OnPlayerStayInTrigger() override;

    static void Describe(Schema<Unlocker_Survivor>& s) { s.Base<Unlocker_Platform>(); }

private:
    ISurvivorPlace* Place() const { return survivorPlaceLife ? survivorPlace : nullptr; }
    bool Allowed() const;
    void OnFactoryUnlocked(int factoryNumber);
};

}  // namespace holdout
