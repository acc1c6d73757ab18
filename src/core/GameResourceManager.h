// The scene component that owns the scene's persisted values: on creation it publishes each one
// and loads it from the store; when destroyed it drops every listener, so components need not
// unregister from values when the scene ends.
#pragma once

#include <typeinfo>
#include <vector>

#include "core/Cash.h"
#include "core/GameResource.h"
#include "core/LevelNumber.h"
#include "core/PlayerMaxCapacity.h"
#include "core/PlayerResourceCount.h"
#include "core/PlayerSpeed.h"
#include "core/SpawnMachineGunCondition.h"
#include "core/WorkersDamagablesList.h"
#include "core/WorldNumber.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class GameResourceManager : public Component {
public:
    // Authored value objects, in the order they are initialised when their ranks are equal.
    Cash* cash = nullptr;
    /// The manager of the current scene; tests false once it is destroyed.
    static inline Ref<GameResourceManager> Instance;
    /// The managed values in initialisation order (filled on creation).
    std::vector<GameResource<>*> dataSources;
    LevelNumber* levelNumber = nullptr;
    WorldNumber* worldNumber = nullptr;
    PlayerMaxCapacity* playerMaxCapacity = nullptr;
    PlayerResourceCount* playerResourceCount = nullptr;
    PlayerSpeed* playerSpeed = nullptr;
    SpawnMachineGunCondition* spawnMachineGunCondition = nullptr;
    WorkersDamagablesList* workersDamagablesList = nullptr;

    /// The first managed value whose run-time type is exactly `type`, or null (also without a manager).
    static GameResource<>* FindEventByType(const std::type_info& type);

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<GameResourceManager>& s);
};

}  // namespace holdout
