// The unlock area of a factory: priced in items like a platform; after each level change it looks
// at the level again once delayForShow has passed (while it is active in the scene).
#pragma once

#include "world/Unlocker_Platform.h"

namespace holdout {

class Unlocker_Factory : public Unlocker_Platform {
public:
    /// Seconds between a level change and the look at it.
    float delayForShow = 0.f;

    void OnStart() override;

    static void Describe(Schema<Unlocker_Factory>& s) {
        s.Base<Unlocker_Platform>().Field("delayForShow", &Unlocker_Factory::delayForShow);
    }

private:
    void OnLevelChanged(int lvl);
    void CheckCurrentLevel();
};

}  // namespace holdout
