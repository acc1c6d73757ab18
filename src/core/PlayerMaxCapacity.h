// How many items the player can carry.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class PlayerMaxCapacity : public SimpleGameResource<PlayerMaxCapacity, int> {
public:
    std::string PrefsKey() const override { return "PlayerMaxCapacity"; }
    int LoadValue() override;
    void SaveValue() override;

    static void Describe(Schema<PlayerMaxCapacity>& s) { s.Base<GameResource<int>>(); }
};

}  // namespace holdout
