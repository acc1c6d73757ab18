// Small component and asset types with authored fields, and a fixture that writes JSON into a
// throw-away assets folder and loads it through the real asset database and engine.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout::testing {

/// Every creation and start step of the probes, in the order they ran ("create Tree07").
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Item : Asset {
    int value = 0;
    Item* next = nullptr;
    const Template* pickup = nullptr;
    AnimationCurve curve;
    LayerMask mask;
    glm::vec4 colour{0.f};
    int loadedCalls = 0;
    void OnLoaded() override { ++loadedCalls; }
    static void Describe(Schema<Item>& s) {
        s.Field("value", &Item::value)
            .Field("next", &Item::next)
            .Field("pickup", &Item::pickup)
            .Field("curve", &Item::curve)
            .Field("mask", &Item::mask)
            .Field("colour", &Item::colour);
    }
};

struct Probe : Component {
    static constexpr const char* kTypeName = "Probe";
    int hp = 0;
    float speed = 0.f;
    std::string label;
    Ref<Node> target;
    Ref<Probe> buddy;
    std::vector<Ref<Node>> parts;
    Item* item = nullptr;
    TemplateRef<Probe> spawn;
    void OnCreate() override { Journal().push_back("create " + node().Name()); }
    void OnStart() override { Journal().push_back("start " + node().Name()); }
    static void Describe(Schema<Probe>& s) {
        s.Field("hp", &Probe::hp)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("target", &Probe::target)
            .Field("buddy", &Probe::buddy)
            .Field("parts", &Probe::parts)
            .Field("item", &Probe::item)
            .Field("spawn", &Probe::spawn);
    }
};

/// Inherits Probe's authored fields.
struct HeavyProbe : Probe {
    static constexpr const char* kTypeName = "HeavyProbe";
    float mass = 0.f;
    static void Describe(Schema<HeavyProbe>& s) { s.Base<Probe>().Field("mass", &HeavyProbe::mass); }
};

struct Manager : Component {
    static constexpr const char* kTypeName = "Manager";
    static constexpr int kExecutionRank = -3000;
    void OnCreate() override { Journal().push_back("create manager " + node().Name()); }
};

/// A throw-away assets folder; JSON files are written into it before the database opens.
class AuthoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Journal().clear();
        auto& registry = TypeRegistry::Instance();
        registry.RegisterComponent<Probe>();
        registry.RegisterComponent<HeavyProbe>();
        registry.RegisterComponent<Manager>();
        registry.RegisterAsset<Item>("Item");
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-authoring-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        Write("project.json", R"({ "scenes": ["Test", "Other"],
            "layers": {"Default": 0, "Damagable": 8, "Player": 9, "Pickup": 10} })");
    }
    void TearDown() override {
        engine_.reset();
        source_.reset();
        db_.reset();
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
    AssetDatabase& Open() {
        db_ = std::make_unique<AssetDatabase>(root_.string());
        source_ = std::make_unique<JsonSceneSource>(*db_);
        engine_ = std::make_unique<Engine>();
        engine_->Scenes().SetSource(source_.get());
        return *db_;
    }
    Engine& engine() { return *engine_; }
    AssetDatabase& db() { return *db_; }

    Node* SceneRoot(const std::string& name) {
        for (const auto& r : engine_->Scenes().ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }

    std::filesystem::path root_;
    // The database outlives the engine, as in the game: scenes are torn down while assets still exist.
    std::unique_ptr<AssetDatabase> db_;
    std::unique_ptr<JsonSceneSource> source_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace holdout::testing
