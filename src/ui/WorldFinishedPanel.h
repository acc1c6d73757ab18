// The celebration at the end of a world: a card saying "World finished" pops in over a dimmed
// screen and stays until the player taps it away. Shown by the world's completion watcher.
#pragma once

#include "platform/anim/Animation.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/GameUIPanel.h"

namespace holdout {

class WorldFinishedPanel : public GameUIPanel {
public:
    /// Plays its clip (the card popping in) each time the panel opens; none: the card just shows.
    Ref<Animation> popAnimation;
    /// Shows the number of the world that was finished; none: no number.
    Ref<Text> worldNumberText;

    void OnShow() override;
    void OnHide() override {}

    static void Describe(Schema<WorldFinishedPanel>& s) {
        s.Base<GameUIPanel>()
            .Field("popAnimation", &WorldFinishedPanel::popAnimation)
            .Field("worldNumberText", &WorldFinishedPanel::worldNumberText);
    }
};

}  // namespace holdout
