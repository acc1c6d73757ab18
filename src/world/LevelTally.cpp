#include "world/LevelTally.h"

#include <vector>

#include "core/GameResourceManager.h"
#include "core/Prefs.h"
#include "economy/ShelterResourceDemander.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "world/Platform.h"
#include "world/WorldEntrance.h"

namespace holdout {

namespace {

// Paid: every item of the price stored in full (a free platform: released once).
bool IsPaid(const UnlockerData_Platform& data) {
    if (!data.isObjectLockedByDefault) return data.IsLockerShowed();
    for (const PlatformUnlockResource& r : data.unlockResources)
        if (!r.IsProvided(data.prefsKey)) return false;
    return true;
}

template <class T>
std::vector<T*> AllIn(const Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren(found, true);
    return found;
}

}  // namespace

int LevelTally::Tally(const Scene& scene, int start) {
    int level = start;
    for (Platform* platform : AllIn<Platform>(scene))
        if (const UnlockerData_Platform* data = platform->UnlockerData(); data && IsPaid(*data)) ++level;
    for (ShelterResourceDemander* shelter : AllIn<ShelterResourceDemander>(scene)) level += shelter->DemandLevel();
    return level;
}

void LevelTally::OnCreate() {
    const Scene* scene = GetNode()->GetScene();
    if (!scene) return;
    const std::vector<GameResourceManager*> managers = AllIn<GameResourceManager>(*scene);
    const LevelNumber* level = managers.empty() ? nullptr : managers.front()->levelNumber;
    if (!level) return;
    const int stored = Prefs::GetInt(level->PrefsKey(), level->defaultValue);
    // A later world starts where the one before it ended (its entrance says where).
    int start = startLevel;
    if (start < 0) {
        const std::vector<WorldEntrance*> entrances = AllIn<WorldEntrance>(*scene);
        start = entrances.empty() ? level->defaultValue : entrances.front()->startLevel;
    }
    const int tally = Tally(*scene, start);
    // Never lowered: a level above the tally is the player's (a world authored differently later).
    if (stored >= tally) return;
    Prefs::SetInt(level->PrefsKey(), tally);
    Log::Info("level: the stored progress adds up to level ", tally, ", the level was ", stored,
              " (a level-up was cut short); it is ", tally, " now");
}

}  // namespace holdout
