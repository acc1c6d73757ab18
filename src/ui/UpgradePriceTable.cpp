/*
 * Finds the next purchasable step above a current value and loads both step lists with checks. The
 * lookups return the first entry that exceeds the value, so they depend on the rising order that
 * ReadSteps tests at load. The returned pointers point into the table's own vectors and hold only
 * while those stay unchanged.
 */
#include "ui/UpgradePriceTable.h"

#include <cmath>
#include <string>

namespace holdout {

const CapacityUpgradeStep* UpgradePriceTable::NextCapacityStep(int capacity) const {
    for (const auto& step : capacitySteps)
        if (step.value > capacity) return &step;
    return nullptr;
}

// With steps at 2.5 and 3 and a speed of 2.5, the first test is 2.5 > 2.501, which fails, so the
// step at 3 is returned.
const SpeedUpgradeStep* UpgradePriceTable::NextSpeedStep(float speed) const {
    // A stored float may read back a hair off what the step wrote.
    for (const auto& step : speedSteps)
        if (step.value > speed + 1e-3f) return &step;
    return nullptr;
}

namespace {
template <class Step>
void ReadSteps(std::vector<Step>& steps, const Json& value, LoadContext& ctx, const std::string& path) {
    FieldCodec<std::vector<Step>>::Read(steps, value, ctx, path);
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        // NaN compares false with <= 0, so the finite test is what catches it. The cast lets the
        // same line serve int and float steps.
        if (steps[i].price <= 0 || !std::isfinite(static_cast<float>(steps[i].value)) || steps[i].value <= 0)
            ctx.Error(at, "a step needs a value and a price above 0");
        else if (i > 0 && !(steps[i].value > steps[i - 1].value))
            ctx.Error(at, "the steps must rise in value");
    }
}
}  // namespace

void UpgradePriceTable::Describe(Schema<UpgradePriceTable>& s) {
    s.Custom("capacitySteps", [](UpgradePriceTable& t, const Json& v, LoadContext& ctx,
                                 const std::string& path) { ReadSteps(t.capacitySteps, v, ctx, path); })
        .Custom("speedSteps", [](UpgradePriceTable& t, const Json& v, LoadContext& ctx,
                                 const std::string& path) { ReadSteps(t.speedSteps, v, ctx, path); });
}

}  // namespace holdout
