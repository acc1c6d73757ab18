// The player's money, shown by the cash display.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class Cash : public SimpleGameResource<Cash, int> {
public:
    std::string PrefsKey() const override { return "PlayerMoney"; }
    int LoadValue() override;
    void SaveValue() override;

    static void Describe(Schema<Cash>& s) { s.Base<GameResource<int>>(); }
};

}  // namespace holdout
