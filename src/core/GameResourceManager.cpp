/*
 * Gathers the authored value objects into one ranked list through which they publish themselves.
 * OnCreate sets Instance, fills and sorts dataSources, then runs OnAwake, where a
 * SimpleGameResource looks itself up by type through FindManagedGameResource and then loads its
 * value. Instance must be set before the first OnAwake, or that lookup returns null. OnDestroy
 * drops the listeners but leaves the loaded values in place.
 */
#include "core/GameResourceManager.h"

#include <algorithm>
#include <typeindex>

namespace holdout {

GameResource<>* FindManagedGameResource(const std::type_info& type) {
    return GameResourceManager::FindEventByType(type);
}

GameResource<>* GameResourceManager::FindEventByType(const std::type_info& type) {
    GameResourceManager* manager = Instance.Get();
    if (!manager) return nullptr;
    for (GameResource<>* resource : manager->dataSources)
        if (std::type_index(typeid(*resource)) == std::type_index(type)) return resource;
    return nullptr;
}

void GameResourceManager::OnCreate() {
    Instance = Ref<GameResourceManager>(this);
    dataSources.clear();
    for (GameResource<>* resource : std::initializer_list<GameResource<>*>{
             cash, levelNumber, worldNumber, playerMaxCapacity, playerResourceCount, playerSpeed,
             spawnMachineGunCondition, workersDamagablesList})
        if (resource) dataSources.push_back(resource);
    // Equal ranks keep the order listed above: with all ranks at 0 and every field set, cash wakes
    // first and workersDamagablesList last.
    std::stable_sort(dataSources.begin(), dataSources.end(),
                     [](GameResource<>* a, GameResource<>* b) { return a->InitOrder() < b->InitOrder(); });
    // Every value is in the list before the first one looks itself up in it.
    for (GameResource<>* resource : dataSources) resource->OnAwake();
}

void GameResourceManager::OnDestroy() {
    for (GameResource<>* resource : dataSources) resource->ClearEvents();
    // Leaves Instance alone when another manager's OnCreate has already replaced it.
    if (Instance.Unchecked() == this) Instance.Reset();
}

void GameResourceManager::Describe(Schema<GameResourceManager>& s) {
    s.Field("cash", &GameResourceManager::cash)
        .Field("levelNumber", &GameResourceManager::levelNumber)
        .Field("worldNumber", &GameResourceManager::worldNumber)
        .Field("playerMaxCapacity", &GameResourceManager::playerMaxCapacity)
        .Field("playerResourceCount", &GameResourceManager::playerResourceCount)
        .Field("playerSpeed", &GameResourceManager::playerSpeed)
        .Field("spawnMachineGunCondition", &GameResourceManager::spawnMachineGunCondition)
        .Field("workersDamagablesList", &GameResourceManager::workersDamagablesList);
}

}  // namespace holdout
