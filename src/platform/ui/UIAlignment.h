// Where content sits inside a rect: text in its box, children in a layout group.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/EnumCodec.h"

namespace holdout {

enum class UIAlignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline glm::vec2 AnchorFractions(UIAlignment a) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) i = 0;
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

HOLDOUT_NAMED_ENUM(UIAlignment, {"UpperLeft", UIAlignment::UpperLeft},
                   {"UpperCenter", UIAlignment::UpperCenter}, {"UpperRight", UIAlignment::UpperRight},
                   {"MiddleLeft", UIAlignment::MiddleLeft}, {"MiddleCenter", UIAlignment::MiddleCenter},
                   {"MiddleRight", UIAlignment::MiddleRight}, {"LowerLeft", UIAlignment::LowerLeft},
                   {"LowerCenter", UIAlignment::LowerCenter}, {"LowerRight", UIAlignment::LowerRight});

}  // namespace holdout
