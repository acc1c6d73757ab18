// Where a survivor waits to be freed: the place's unlocker takes the price, and once it is met the
// place announces the rescue, records it with the analytics service and plays its disable clip.
// The kinds say when the place may be unlocked and where the survivor will work.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/ISurvivorPlace.h"

namespace holdout {

class Animation;
class PlayerProvider;
class Unlocker_Survivor;

class SurvivorPlace : public Component, public ISurvivorPlace {
public:
    // ---- authored ----
    Ref<Unlocker_Survivor> unlocker;
    PlayerProvider* playerProvider = nullptr;
    /// Plays "SurvivorPlace_Disable" half a second after the survivor is freed.
    Ref<Animation> placeAnimation;

    /// Raised when the survivor is freed; for scene bindings.
    Action<> SavedSurvivorEvent;

    bool PayerCarriesSurvivor(Node* payer) const override;

    void OnStart() override;
    void OnDestroy() override;
    virtual void OnResquestStuffProvivded();

    static void Describe(Schema<SurvivorPlace>& s);

protected:
    bool IsUnlocked() const;
    /// The unlocker data's key ("" without an unlocker).
    std::string Key() const;
    /// The camera shows this place: 1.5 s after `delay`, the joystick cut off meanwhile.
    void FocusCamera(float delay);

private:
    void PlayDisable();
};

}  // namespace holdout
