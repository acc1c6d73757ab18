// The base of a tutorial step placed in the scene: it runs its own routine (show its guide, wait
// for its condition), then marks itself done in the store and hands over to the next step.
#pragma once

#include <functional>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "tasks/TutorialHelper.h"

namespace holdout {

class IInventory;
class TutorialDrawer;
class Unlocker_Platform;

class TutorialBase : public Component {
public:
    using OnDone = std::function<void()>;

    TutorialHelper* myHelper = nullptr;
    /// Where the arrow starts, normally the player character.
    Ref<Node> originTr;
    /// The step's targets in order.
    std::vector<Ref<Node>> targestTr;

    /// targestTr[targetIndex], or null.
    Node* currentTarget() const;
    TutorialHelper* GetTutorialHelper() const { return myHelper; }

    /// Starts the step's routine on this component.
    void Play(OnDone onDone);
    Routine PrepareTutorialProcess(OnDone onDone);
    virtual Routine TutorialProcess() = 0;
    /// Moves on to the next target once the origin is within reach of the current one; false when
    /// it did not (also at the last target).
    bool CheckForTarget();

    /// The player holds, for every resource of the unlocker's price, a non-zero count that covers
    /// what is still to pay. An empty price is covered; a missing unlocker or inventory is not.
    static bool HasEnoughItems(const Unlocker_Platform* unlocker, const IInventory* inventory);

    static void Describe(Schema<TutorialBase>& s);

protected:
    /// The scene's drawer, or null.
    static TutorialDrawer* Drawer();
    /// Draws the guide from originTr toward `target`.
    void ShowGuide(Node* target);
};

}  // namespace holdout
