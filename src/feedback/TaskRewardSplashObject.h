// One reward coin of the task panel; its owner deactivates it, so an ended splash leaves it be.
#pragma once

#include "feedback/SplashObject2D.h"

namespace holdout {

class TaskRewardSplashObject : public SplashObject2D {
public:
    void OnSplashEnds() override {}

    static void Describe(Schema<TaskRewardSplashObject>& s) { s.Base<SplashObject2D>(); }
};

}  // namespace holdout
