// The player's full walking speed, in metres per second.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class PlayerSpeed : public SimpleGameResource<PlayerSpeed, float> {
public:
    std::string PrefsKey() const override { return "PlayerSpeed"; }
    float LoadValue() override;
    void SaveValue() override;

    static void Describe(Schema<PlayerSpeed>& s) { s.Base<GameResource<float>>(); }
};

}  // namespace holdout
