// The settings side of the game's shaped lerpers: the authored SplashData they follow and the
// SplashHelper (the random offsets and curve) they draw when they start.
#pragma once

#include <optional>

#include "feedback/SplashHelper.h"
#include "platform/scene/Ref.h"

namespace holdout {

/// Base is one of the kit's plain lerpers; Data the settings asset (SplashData2D or SplashData3D).
template <class Base, class Data>
class SplashShapedLerper : public Base {
public:
    using EndArg = typename Base::EndArg;

    SplashShapedLerper(EndArg start, EndArg end, float duration, Node* targetTransform, Data* splashData)
        : Base(start, end, duration, targetTransform), splashData(splashData) {}
    void OnSplashStart() override { splashHelper.emplace(splashData.Get()); }

    Ref<Data> splashData;
    std::optional<SplashHelper> splashHelper;

protected:
    /// The helper drawn at the start; a lerper looped before its start (not by the driver) still
    /// gets a draw.
    const SplashHelper& Helper() {
        if (!splashHelper) splashHelper.emplace(splashData.Get());
        return *splashHelper;
    }
};

}  // namespace holdout
