// The level number: raised by one for every unlocked platform and every completed shelter level;
// much of the world shows, hides or arms itself by it.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class LevelDisplayer;

class LevelNumber : public SimpleGameResource<LevelNumber, int> {
public:
    /// The on-screen level display, registered by itself before its first frame; the level-up
    /// splash flies to its icon. Tests false when there is none.
    static inline Ref<::holdout::LevelDisplayer> LevelDisplayer;
    /// Set when a platform unlock raised the level; cleared once the level-up splash was sent.
    static inline bool HasJustLeveledUp = false;

    std::string PrefsKey() const override { return "LN"; }
    int LoadValue() override;
    void SaveValue() override;

    static void Describe(Schema<LevelNumber>& s) { s.Base<GameResource<int>>(); }
};

}  // namespace holdout
