#include "ui/WorldFinishedPanel.h"

#include <string>

#include "core/WorldNumber.h"
#include "platform/scene/Node.h"

namespace holdout {

void WorldFinishedPanel::OnShow() {
    if (Text* number = worldNumberText.Get()) number->SetText(std::to_string(WorldNumber::Value()));
    if (Animation* a = popAnimation.Get()) a->Play();
}

void WorldFinishedPanel::SetNextWorldOffered(bool offered) {
    nextWorldOffered_ = offered;
    if (Node* button = nextWorldButton.Get()) button->SetActive(offered);
}

void WorldFinishedPanel::NextWorld() {
    if (!nextWorldOffered_ || !IsActive()) return;
    // Once: a second tap before the next world loads takes the player no further.
    SetNextWorldOffered(false);
    if (NextWorldEvent.HasSubscribers()) NextWorldEvent.Invoke();
}

}  // namespace holdout
