// The factory step: the arrow leads to the trees while the player has no material, to the
// factory's fill station while the factory has nothing to work on, then to its product station,
// until the player carries enough products.
#pragma once

#include "core/PlayerProvider.h"
#include "economy/Factory_WoodToPlank.h"
#include "tasks/TutorialBase.h"

namespace holdout {

class Tutorial_MakePlanks : public TutorialBase {
public:
    PlayerProvider* playerProvider = nullptr;
    /// targestTr[0] is its fill station, targestTr[1] its product station.
    Ref<Factory_WoodToPlank> factory;
    /// Where material grows.
    Ref<Node> trees;
    /// Products the player carries when the step is done.
    int productCount = 10;

    Routine TutorialProcess() override;

    static void Describe(Schema<Tutorial_MakePlanks>& s);

private:
    /// Where the arrow points now; null when the step is done.
    Node* Guide(bool& done) const;
};

}  // namespace holdout
