// The end of a world: it is finished once the shelter asks for nothing more after its last level
// and every final unlock (the last platform and what is bought on it) is done. Then the "World
// finished" panel shows. Finishing is read from the saved state, so a finished world shows its
// panel again after a restart; the cheer (a buzz, a sound, an analytics event) plays only at the
// moment the world gets finished. When a next world waits, the panel offers it and the tap loads it.
#pragma once

#include <vector>

#include "economy/ShelterResourceDemander.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/WorldFinishedPanel.h"
#include "world/Unlocker_Base.h"

namespace holdout {

class HyperAudioEvent;

class WorldCompletion : public Component {
public:
    /// The world's shelter; finished only once it stands on its last level with nothing asked.
    Ref<ShelterResourceDemander> shelter;
    /// Every one of them unlocked (none authored: the world never counts as finished).
    std::vector<Ref<Unlocker_Base>> finalUnlockers;
    Ref<WorldFinishedPanel> panel;
    /// Played when the world gets finished; none: silent.
    HyperAudioEvent* finishedAudio = nullptr;
    /// Seconds of game time between two looks at the world's state.
    float checkInterval = 0.25f;

    /// Raised once, at the moment the world gets finished during play (not when a finished world
    /// is loaded).
    Action<> FinishedEvent;

    /// The saved state says the world is finished now.
    bool IsFinished() const;
    /// The shelter has nothing more to ask: its last level is in force and provided, and its
    /// level-up show is over.
    bool IsShelterDone() const;

    void OnStart() override;
    static void Describe(Schema<WorldCompletion>& s);

private:
    Routine Watch();
    void Finish(bool atLoad);
    void OnNextWorld();
    bool finished_ = false;
};

}  // namespace holdout
