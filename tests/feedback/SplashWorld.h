// A fixture for flights: the real engine and asset database over the game's assets folder, an
// in-memory store, and a small scene with the splash driver under a canvas, a world camera and
// whatever a test adds. Frames are 1/8 s unless a test says otherwise, so progress lands on
// exact quarters.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RegisterCoreTypes.h"
#include "feedback/RegisterFeedbackTypes.h"
#include "feedback/SplashHandler.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/time/Engine.h"
#include "platform/ui/UITypes.h"

namespace holdout::testing {

class SplashWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(7);
        RegisterCoreTypes();
        RegisterFeedbackTypes();
        RegisterPhysicsTypes();
        RegisterAnimationTypes();
        RegisterRenderTypes();
        RegisterUITypes();
        RegisterMoreTypes();
        store_ = PreferencesStore::InMemory();
        PreferencesStore::SetActive(store_.get());
        db_ = std::make_unique<AssetDatabase>(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        source_ = std::make_unique<JsonSceneSource>(*db_);
        engine_ = std::make_unique<Engine>();
        engine_->Scenes().SetSource(source_.get());
    }
    void TearDown() override {
        engine_.reset();
        source_.reset();
        db_.reset();
        PreferencesStore::SetActive(nullptr);
        Log::SetEcho(true);
    }

    /// Registers the types of the folders a derived fixture needs as well.
    virtual void RegisterMoreTypes() {}

    /// The nodes every flight test has; `extra` is a comma-led list of more nodes.
    static std::string BaseNodes() {
        return R"(
        { "name": "Canvas", "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [1080, 1920] } ],
          "children": [
            { "template": "feedback/SplashHandler", "name": "Splash", "overrides": { "SplashHandler": {
                  "mainCanvasRect": {"component": "Canvas#RectTransform"},
                  "worldCamera": {"component": "MainCamera#Camera"},
                  "uiCamera": {"component": "MainCamera#Camera"} } } } ] },
        { "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
          "components": [{ "type": "Camera", "fieldOfView": 40 }] })";
    }
    /// Loads a scene of the base nodes and `extra` (a comma-led list of nodes), then one frame.
    void Load(const std::string& extra = "") {
        db_->AddScene("SplashWorld", "{ \"nodes\": [" + BaseNodes() + extra + "] }");
        ASSERT_TRUE(engine_->Scenes().LoadScene("SplashWorld")) << engine_->Scenes().LastError();
        Step();
        ASSERT_NE(Handler(), nullptr);
    }

    void Step(int frames = 1, float deltaTime = kFrame) {
        for (int i = 0; i < frames; ++i) engine_->Frame(deltaTime);
    }
    SplashHandler* Handler() const { return SplashHandler::Instance.Get(); }
    Scene& ActiveScene() const { return engine_->Scenes().ActiveScene(); }
    Node* Root(const std::string& name) const {
        for (const auto& r : ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }
    Node* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        Node* root = Root(path.substr(0, slash));
        return (root && slash != std::string::npos) ? root->Find(path.substr(slash + 1)) : root;
    }

    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<AssetDatabase> db_;
    std::unique_ptr<JsonSceneSource> source_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace holdout::testing
