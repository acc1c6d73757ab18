// The platform's ids of its predefined vibration effects, read when the haptics service is
// enabled on a device that has them (API level 29 on).
#pragma once

namespace holdout {

struct PredefinedEffect {
    static inline int CLICK = 0;
    static inline int DOUBLE_CLICK = 1;
    static inline int HEAVY_CLICK = 5;
    static inline int TICK = 2;
};

}  // namespace holdout
