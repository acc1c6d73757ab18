// A pickup showing a reward already credited: after landing it waits a random moment, then flies
// into its inventory by itself.
#pragma once

#include "pickups/Pickup.h"

namespace holdout {

class PickUp_AutoAbsorb : public Pickup {
public:
    /// Seconds between landing and the absorb flight; x = min, y = max.
    glm::vec2 absorbDelayRange{0.1f, 0.3f};
    /// Seconds of the absorb flight; x = min, y = max.
    glm::vec2 absorbTimeRange{0.3f, 0.5f};

    void OnPickSplashDone(ISplashLerper* lerper, ISplashObject* splashObject) override;

    static void Describe(Schema<PickUp_AutoAbsorb>& s);

private:
    Routine AbsorbAfterDelay();
    void OnAbsorbed(Pickup* pickup);
};

}  // namespace holdout
