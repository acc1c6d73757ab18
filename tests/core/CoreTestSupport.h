// A fixture for the core framework: the game started on a throw-away assets folder (scenes,
// templates, data assets) that each test writes into its own temp folder first.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/authoring/TypeRegistry.h"
#include "support/GameWorld.h"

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

class CoreTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        root_ = TestFolder() / "assets";
        UseAssets(root_);
        Write("project.json", R"({ "scenes": ["World", "Other"], "layers": {"Default": 0} })");
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Open() starts the game on the folder once the files are written, without a scene.
    void Load(const std::string& scene) { LoadScene(scene); }
    Scene& scene() { return ActiveScene(); }
    /// Data assets for every value and event, and two scenes ("World", "Other") that hold the
    /// game's managers. `extraNodes` is spliced into World's node list.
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
        // The game's own managers template.
        std::ifstream managersFile(std::string(HOLDOUT_SOURCE_DIR) + "/assets/templates/core/Managers.json");
        std::stringstream managersText;
        managersText << managersFile.rdbuf();
        Write("templates/core/Managers.json", managersText.str());
        const std::string managers = ManagersJson();
        Write("scenes/World.json",
              R"({"nodes": [)" + (extraNodes.empty() ? "" : extraNodes + ",") + managers + "]}");
        Write("scenes/Other.json", R"({"nodes": [)" + managers + "]}");
    }

    PreferencesStore& store() { return Store(); }
    Engine& engine() { return GetEngine(); }
    AssetDatabase& db() { return Assets(); }

    std::filesystem::path root_;
};

}  // namespace holdout::testing
