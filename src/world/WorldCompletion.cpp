/*
 * Watches the shelter and the final unlockers, and ends the world once when both are done. The
 * first look finds a world that was already finished on loading, which gets its panel and nothing
 * more. Otherwise the state is polled at an interval, and a finish found that way also sets off
 * the effects and FinishedEvent.
 */
#include "world/WorldCompletion.h"

#include <string>

#include "core/WorldNumber.h"
#include "platform/device/Analytics.h"
#include "services/HyperAudioEvent.h"
#include "services/VibrationManager.h"
#include "world/LevelManager.h"

namespace holdout {

bool WorldCompletion::IsShelterDone() const {
    const ShelterResourceDemander* s = shelter.Get();
    // The empty list has to leave here, since back() below needs an element.
    if (!s || s->levelDemands.empty() || s->isUpgradingTheLevel) return false;
    const int last = static_cast<int>(s->levelDemands.size()) - 1;
    // Demand levels count from zero: with three demands, last is 2, so level 2 must be in force
    // and the third demand provided.
    return s->DemandLevel() == last && s->levelDemands.back().IsLevelDemandProvided();
}

bool WorldCompletion::IsFinished() const {
    if (finalUnlockers.empty() || !IsShelterDone()) return false;
    for (const Ref<Unlocker_Base>& u : finalUnlockers) {
        const Unlocker_Base* unlocker = u.Get();
        // An unlocker that no longer exists counts as not unlocked, so it holds the world open.
        if (!unlocker || !unlocker->Data().IsUnlocked()) return false;
    }
    return true;
}

void WorldCompletion::OnStart() {
    if (WorldFinishedPanel* p = panel.Get())
        ListenUntilDestroyed(p->NextWorldEvent, Action<>::Handler::Bind(this, &WorldCompletion::OnNextWorld));
    StartRoutine(Watch());
}

void WorldCompletion::OnNextWorld() {
    LevelManager::NextLevel();
}

Routine WorldCompletion::Watch() {
    // The first look comes after the first frame, once the shelter has taken its stored level.
    co_await NextFrame();
    if (IsFinished()) {
        Finish(true);
        co_return;
    }
    for (;;) {
        // At the default 0.25 a finish is noticed about a quarter of a second late at most, in
        // game time.
        co_await Seconds(checkInterval);
        if (IsFinished()) break;
    }
    Finish(false);
}

void WorldCompletion::Finish(bool atLoad) {
    // Keeps the panel and the effects to a single run.
    if (finished_) return;
    finished_ = true;
    if (WorldFinishedPanel* p = panel.Get()) {
        // The road goes on from every world but the last; beyond the list the game is over.
        p->SetNextWorldOffered(LevelManager::HasNextWorld());
        p->Show();
    }
    // A loaded finish stops here, so restarting does not repeat the analytics event.
    if (atLoad) return;
    VibrationManager::DOUBLE_CLICK();
    if (finishedAudio) finishedAudio->PlayClip();
    Analytics::DesignEvent("World Finished : " + std::to_string(WorldNumber::Value()));
    if (FinishedEvent.HasSubscribers()) FinishedEvent.Invoke();
}

void WorldCompletion::Describe(Schema<WorldCompletion>& s) {
    s.Field("shelter", &WorldCompletion::shelter)
        .Field("finalUnlockers", &WorldCompletion::finalUnlockers)
        .Field("panel", &WorldCompletion::panel)
        .Field("finishedAudio", &WorldCompletion::finishedAudio)
        .Field("checkInterval", &WorldCompletion::checkInterval);
}

}  // namespace holdout
