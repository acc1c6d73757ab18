/*
 * Sets the target frame rate on creation and draws nothing.
 */
#include "ui/FPSDisplay.h"

#include "platform/scene/Time.h"

namespace holdout {

void FPSDisplay::OnCreate() {
    Time::SetTargetFrameRate(60);
}

}  // namespace holdout
