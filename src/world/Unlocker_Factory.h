// The unlock area of a factory: priced in items like a platform; after each level change it looks
// at the level again once delayForShow has passed (while it is active in the scene). The factory
// names it as its unlocker and follows its announcement.
#pragma once

#include "economy/IFactoryUnlocker.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class Unlocker_Factory : public Unlocker_Platform, public IFactoryUnlocker {
public:
    /// Seconds between a level change and the look at it.
    float delayForShow = 0.f;

    void OnStart() override;

    bool IsFactoryUnlocked() const override { return PlatformData().IsUnlocked(); }
    Action<>& FactoryUnlockedEvent() override { return onUnlockedEvent; }

    static void Describe(Schema<Unlocker_Factory>& s) {
        s.Base<Unlocker_Platform>().Field("delayForShow", &Unlocker_Factory::delayForShow);
    }

private:
    void OnLevelChanged(int lvl);
    void CheckCurrentLevel();
};

}  // namespace holdout
