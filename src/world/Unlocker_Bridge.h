// The unlock area of a bridge: priced in items like a platform, and it looks at the level itself
// whenever the level changes. The bridge builds itself on onUnlockedEvent.
#pragma once

#include "world/Unlocker_Platform.h"

namespace holdout {

class Unlocker_Bridge : public Unlocker_Platform {
public:
    void OnStart() override;

    static void Describe(Schema<Unlocker_Bridge>& s) { s.Base<Unlocker_Platform>(); }
};

}  // namespace holdout
