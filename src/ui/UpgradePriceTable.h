// The upgrades the player can buy for cash: steps of carrying capacity and of walking speed, each
// a new value and its price, in rising order.
#pragma once

#include <vector>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"

namespace holdout {

struct CapacityUpgradeStep {
    /// The capacity this step gives.
    int value = 0;
    int price = 0;

    static void Describe(Schema<CapacityUpgradeStep>& s) {
        s.Field("value", &CapacityUpgradeStep::value).Field("price", &CapacityUpgradeStep::price);
    }
};

struct SpeedUpgradeStep {
    /// The walking speed this step gives, metres a second.
    float value = 0.f;
    int price = 0;

    static void Describe(Schema<SpeedUpgradeStep>& s) {
        s.Field("value", &SpeedUpgradeStep::value).Field("price", &SpeedUpgradeStep::price);
    }
};

class UpgradePriceTable : public Asset {
public:
    std::vector<CapacityUpgradeStep> capacitySteps;
    std::vector<SpeedUpgradeStep> speedSteps;

    /// The first step above `capacity`, or null when every step is bought.
    const CapacityUpgradeStep* NextCapacityStep(int capacity) const;
    const SpeedUpgradeStep* NextSpeedStep(float speed) const;

    static void Describe(Schema<UpgradePriceTable>& s);
};

}  // namespace holdout
