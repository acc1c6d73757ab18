/*
 * Writes the current world number and starts the pop clip whenever the panel is shown, skipping
 * either reference when unset.
 */
#include "ui/WorldFinishedPanel.h"

#include <string>

#include "core/WorldNumber.h"

namespace holdout {

void WorldFinishedPanel::OnShow() {
    if (Text* number = worldNumberText.Get()) number->SetText(std::to_string(WorldNumber::Value()));
    if (Animation* a = popAnimation.Get()) a->Play();
}

}  // namespace holdout
