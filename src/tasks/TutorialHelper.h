// The settings and saved flag of one tutorial step: which guide parts it shows, their offsets and
// sizes, and whether the step is still to be done ("Tutorial_" + key, true until it completes).
#pragma once

#include <string>
#include <vector>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"

namespace holdout {

class TutorialHelper : public Asset {
public:
    static constexpr const char* keyPrefix = "Tutorial_";

    /// Never empty once loaded.
    std::string key;
    bool arrowActive = true;
    bool areaActive = true;
    bool pointerArrowActive = true;
    /// Added to the arrow line's origin and target ends.
    Vec3 originOffset{0.f};
    Vec3 targetOffset{0.f};
    /// Local Euler angles (degrees) of the marker area; the default lays it flat.
    Vec3 tutorialAreaRotation{90.f, 0.f, 0.f};
    Vec3 arrowObjectOffset{0.f};
    Vec3 areaObjectOffset{0.f};
    /// The marker's size (metres) for each target index; a missing entry keeps the last size.
    std::vector<Vec2> pointerAreaSize;
    /// How close the origin must come to a target to move on to the next one (metres).
    float reachRadious = 1.f;
    /// Run time: the step's current target.
    int targetIndex = 0;
    /// Run time: the step runs.
    bool IsStepLive = false;

    Action<TutorialHelper*> TutorialStepStartedEvent;
    Action<TutorialHelper*> TutorialStepCompletedEvent;

    /// Read from the store: true while the step is still to be done.
    bool IsThisAvailable() const;
    void SetIsThisAvailable(bool available) const;

    static void Describe(Schema<TutorialHelper>& s);
};

}  // namespace holdout
