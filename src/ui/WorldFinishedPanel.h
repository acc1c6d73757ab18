// The celebration at the end of a world: a card saying "World finished" pops in over a dimmed
// screen and stays until the player taps it away. Shown by the world's completion watcher, which
// also says whether a next world waits: then a second button takes the player there.
#pragma once

#include "platform/anim/Animation.h"
#include "platform/scene/Action.h"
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
    /// The "Next world" button, shown only while a next world is offered; none: never offered.
    Ref<Node> nextWorldButton;

    /// The player asked for the next world (the "Next world" button).
    Action<> NextWorldEvent;

    /// Shows or hides the "Next world" button.
    void SetNextWorldOffered(bool offered);
    bool IsNextWorldOffered() const { return nextWorldOffered_; }
    /// Bound to the "Next world" button: only while it is offered.
    void NextWorld();

    void OnShow() override;
    void OnHide() override {}

    static void Describe(Schema<WorldFinishedPanel>& s) {
        s.Base<GameUIPanel>()
            .Field("popAnimation", &WorldFinishedPanel::popAnimation)
            .Field("worldNumberText", &WorldFinishedPanel::worldNumberText)
            .Field("nextWorldButton", &WorldFinishedPanel::nextWorldButton);
    }

private:
    bool nextWorldOffered_ = false;
};

}  // namespace holdout
