// The tutorial: plays its steps one after another, the first still to be done first, and marks
// the whole tutorial finished (its own key in the store) once no step is left.
#pragma once

#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "tasks/TutorialBase.h"

namespace holdout {

class TutorialDrawer;

class TutorialManager : public Component {
public:
    /// Set on creation, cleared when destroyed; tests false when there is none.
    static inline Ref<TutorialManager> Instance;

    /// Key of the whole tutorial's flag (true while it runs); never empty once loaded.
    std::string tutorialPrefsKey;
    Ref<holdout::TutorialDrawer> tutorialDrawer;
    /// Keeps the tutorial from starting without touching its flag.
    bool disable = false;
    /// In play order.
    std::vector<Ref<TutorialBase>> tutorialSteps;

    Action<TutorialBase*> TutorialStepStartEvent;
    Action<TutorialBase*> TutorialStepEndEvent;

    /// Read from the store; true until no step is left.
    bool IsTutorialAvailable() const;
    void SetIsTutorialAvailable(bool available) const;
    holdout::TutorialDrawer* TutorialDrawer() const { return tutorialDrawer.Get(); }
    bool Disable() const { return disable; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Runs `step`, then the next available one, and so on; nothing without a step.
    void StartTutorial(TutorialBase* step);
    /// The first step in list order still to be done; with none it marks the tutorial finished
    /// and returns null.
    TutorialBase* GetLastAvailableStep();

    static void Describe(Schema<TutorialManager>& s);

private:
    Routine StartAfterFirstFrame();
    void PlayNext();
};

}  // namespace holdout
