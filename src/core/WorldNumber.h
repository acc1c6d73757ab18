// Which world scene is loaded: the scene list is indexed by this number minus one.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class WorldNumber : public SimpleGameResource<WorldNumber, int> {
public:
    std::string PrefsKey() const override { return "WN"; }
    int LoadValue() override;
    void SaveValue() override;

    static void Describe(Schema<WorldNumber>& s) { s.Base<GameResource<int>>(); }
};

}  // namespace holdout
