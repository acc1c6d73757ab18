// Makes the camera's components known to authored data.
#pragma once

namespace holdout {

void RegisterCameraTypes();

}  // namespace holdout
