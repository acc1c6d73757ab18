/*
 * Plays the tutorial as a chain: StartTutorial hands a step a callback, and when the step ends
 * that callback looks up the next one. No position is kept; each lookup scans the list from the
 * start and relies on the finished step having cleared its saved flag.
 */
#include "tasks/TutorialManager.h"

#include "core/Prefs.h"
#include "tasks/TutorialDrawer.h"

namespace holdout {

bool TutorialManager::IsTutorialAvailable() const {
    return Prefs::GetBool(tutorialPrefsKey, true);
}

void TutorialManager::SetIsTutorialAvailable(bool available) const {
    Prefs::SetBool(tutorialPrefsKey, available);
}

void TutorialManager::OnCreate() {
    Instance = Ref<TutorialManager>(this);
}

void TutorialManager::OnDestroy() {
    // Leaves Instance alone if another manager has registered since.
    if (Instance.Unchecked() == this) Instance.Reset();
}

void TutorialManager::OnStart() {
    StartRoutine(StartAfterFirstFrame());
}

Routine TutorialManager::StartAfterFirstFrame() {
    co_await EndOfFrame();
    if (!IsTutorialAvailable() || disable) co_return;
    if (holdout::TutorialDrawer* d = TutorialDrawer()) d->OnTutorial(false);
    StartTutorial(GetLastAvailableStep());
}

void TutorialManager::StartTutorial(TutorialBase* step) {
    if (!step) return;
    step->Play([this] { PlayNext(); });
}

void TutorialManager::PlayNext() {
    StartTutorial(GetLastAvailableStep());
}

TutorialBase* TutorialManager::GetLastAvailableStep() {
    for (const Ref<TutorialBase>& step : tutorialSteps) {
        TutorialBase* s = step.Get();
        // With saved flags false, true, true the second step is returned. Empty references and
        // steps without a helper are passed over.
        if (s && s->myHelper && s->myHelper->IsThisAvailable()) return s;
    }
    // The lookup itself ends the tutorial, also when the list is empty.
    SetIsTutorialAvailable(false);
    return nullptr;
}

void TutorialManager::Describe(Schema<TutorialManager>& s) {
    s.Custom("tutorialPrefsKey",
             [](TutorialManager& m, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<std::string>::Read(m.tutorialPrefsKey, value, ctx, path);
                 if (m.tutorialPrefsKey.empty()) ctx.Error(path, "the tutorial needs a non-empty key");
             })
        .Field("tutorialDrawer", &TutorialManager::tutorialDrawer)
        .Field("disable", &TutorialManager::disable)
        .Field("tutorialSteps", &TutorialManager::tutorialSteps);
}

}  // namespace holdout
