// How many items the player carries, and whether that fills the player's capacity.
#pragma once

#include "core/GameResource.h"

namespace holdout {

class CapacityDisplayer;

class PlayerResourceCount : public SimpleGameResource<PlayerResourceCount, int> {
public:
    /// The on-screen capacity display, registered by itself; tests false when there is none.
    static inline Ref<::holdout::CapacityDisplayer> CapacityDisplayer;
    /// Raised on every save while the player is full, also when the count did not change.
    static inline Action<> OnResourceGetFull;

    /// The count is at least `PlayerMaxCapacity` (also above it, after the capacity was lowered).
    static bool IsResourceFull();

    std::string PrefsKey() const override { return "PlayerResourceCount"; }
    int LoadValue() override;
    void SaveValue() override;
    void ClearEvents() override;

    static void Describe(Schema<PlayerResourceCount>& s) { s.Base<GameResource<int>>(); }
};

}  // namespace holdout
