// A node that wants its own camera settings while the camera follows it.
#pragma once

#include "camera/CameraFollowProperties.h"

namespace holdout {

class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual bool HasCustomProperties() const = 0;
    virtual CameraFollowProperties& Properties() = 0;
};

}  // namespace holdout
