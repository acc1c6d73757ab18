// A fixture for the core framework: the real engine, an in-memory preferences store, and a
// throw-away assets folder (scenes, templates, data assets) loaded through the real database.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterCoreTypes.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/time/Engine.h"

namespace holdout::testing {

/// A component that runs a test's code in its frame steps.
struct Hook : Component {
    std::function<void()> onCreate;
    std::function<void()> onUpdate;
    void OnCreate() override {
        if (onCreate) onCreate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        RegisterCoreTypes();
        store_ = PreferencesStore::InMemory();
        PreferencesStore::SetActive(store_.get());
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-core-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        Write("project.json", R"({ "scenes": ["World", "Other"], "layers": {"Default": 0} })");
    }
    void TearDown() override {
        engine_.reset();
        source_.reset();
        db_.reset();
        PreferencesStore::SetActive(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        Log::SetEcho(true);
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    /// Opens the database (after the files are written) and an engine that loads scenes from it.
    void Open() {
        db_ = std::make_unique<AssetDatabase>(root_.string());
        source_ = std::make_unique<JsonSceneSource>(*db_);
        engine_ = std::make_unique<Engine>();
        engine_->Scenes().SetSource(source_.get());
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine_->Scenes().LoadScene(scene)) << engine_->Scenes().LastError();
    }
    void Step(int frames = 1, float deltaTime = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine_->Frame(deltaTime);
    }
    Scene& scene() { return engine_->Scenes().ActiveScene(); }
    Node* Root(const std::string& name) {
        for (const auto& r : scene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }
    template <class T>
    T* Asset(const std::string& key) {
        return db_->Get<T>(key);
    }
    /// Data assets for every value and event, and two scenes ("World", "Other") that hold both
    /// managers with every field set. `extraNodes` is spliced into World's node list.
    void WriteManagedScenes(const std::string& extraNodes = "") {
        const char* values[][2] = {{"Cash", "0"},
                                   {"LevelNumber", "1"},
                                   {"WorldNumber", "1"},
                                   {"PlayerMaxCapacity", "30"},
                                   {"PlayerResourceCount", "0"},
                                   {"PlayerSpeed", "6"},
                                   {"SpawnMachineGunCondition", "false"}};
        for (auto& v : values)
            Write(std::string("data/values/") + v[0] + ".json",
                  std::string(R"({"type": ")") + v[0] + R"(", "defaultValue": )" + v[1] + "}");
        Write("data/values/WorkersDamagablesList.json", R"({"type": "WorkersDamagablesList"})");
        const char* events[] = {"GameStartEvent",         "AfterLevelUpActionEvent",
                                "FactoryUnlockEvent",     "PartShelterReqStuffEvent",
                                "PlayerDamageEvent",      "PlayerFootStepEvent",
                                "PlayerStartDamageEvent", "ShelterDemandProvidedEvent",
                                "SurvivorSavedEvent",     "ZombieTouchedShieldEvent"};
        for (const char* e : events)
            Write(std::string("data/events/") + e + ".json", std::string(R"({"type": ")") + e + R"("})");
        const std::string managers = R"({"name": "Managers", "components": [
            {"type": "GameResourceManager",
             "cash": {"asset": "values/Cash"}, "levelNumber": {"asset": "values/LevelNumber"},
             "worldNumber": {"asset": "values/WorldNumber"},
             "playerMaxCapacity": {"asset": "values/PlayerMaxCapacity"},
             "playerResourceCount": {"asset": "values/PlayerResourceCount"},
             "playerSpeed": {"asset": "values/PlayerSpeed"},
             "spawnMachineGunCondition": {"asset": "values/SpawnMachineGunCondition"},
             "workersDamagablesList": {"asset": "values/WorkersDamagablesList"}},
            {"type": "GameEventsManager",
             "gameStartEvent": {"asset": "events/GameStartEvent"},
             "afetrLevelUpActionEvent": {"asset": "events/AfterLevelUpActionEvent"},
             "factoryUnlockEvent": {"asset": "events/FactoryUnlockEvent"},
             "partShelterReqStuffEvent": {"asset": "events/PartShelterReqStuffEvent"},
             "playerDamageEvent": {"asset": "events/PlayerDamageEvent"},
             "playerFootStepEvent": {"asset": "events/PlayerFootStepEvent"},
             "playerStartDamageEvent": {"asset": "events/PlayerStartDamageEvent"},
             "shelterDemandProvidedEvent": {"asset": "events/ShelterDemandProvidedEvent"},
             "survivorSavedEvent": {"asset": "events/SurvivorSavedEvent"},
             "zombieTouchedShieldEvent": {"asset": "events/ZombieTouchedShieldEvent"}} ]})";
        Write("scenes/World.json",
              R"({"nodes": [)" + (extraNodes.empty() ? "" : extraNodes + ",") + managers + "]}");
        Write("scenes/Other.json", R"({"nodes": [)" + managers + "]}");
    }

    PreferencesStore& store() { return *store_; }
    Engine& engine() { return *engine_; }
    AssetDatabase& db() { return *db_; }

    std::filesystem::path root_;
    std::unique_ptr<PreferencesStore> store_;
    // The database outlives the engine, as in the game: scenes end while the assets still exist.
    std::unique_ptr<AssetDatabase> db_;
    std::unique_ptr<JsonSceneSource> source_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace holdout::testing
