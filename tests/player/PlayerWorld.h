// A fixture that plays the authored test world (assets/scenes/TestWorld.json) headless: the real
// engine, physics and asset database, an in-memory store, and a scripted pointer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/CameraFollow.h"
#include "camera/RegisterCameraTypes.h"
#include "core/RegisterCoreTypes.h"
#include "feedback/RegisterFeedbackTypes.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/time/Engine.h"
#include "platform/ui/UITypes.h"
#include "player/InputManager.h"
#include "player/InputProvider.h"
#include "player/Mover.h"
#include "player/PlayerController.h"
#include "player/PlayerProvider.h"
#include "player/PlayerSpeedHandler.h"
#include "player/RegisterPlayerTypes.h"

namespace holdout::testing {

class PlayerWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    /// The screen's middle, where gestures start (pixels, y up).
    static constexpr Vec2 kMiddle{540.f, 960.f};

    void SetUp() override {
        Log::SetEcho(false);
        RegisterCoreTypes();
        RegisterFeedbackTypes();
        RegisterPhysicsTypes();
        RegisterAnimationTypes();
        RegisterRenderTypes();
        RegisterUITypes();
        RegisterPlayerTypes();
        RegisterCameraTypes();
        store_ = PreferencesStore::InMemory();
        PreferencesStore::SetActive(store_.get());
        Input::Reset();
        Input::SetPointerOverUIHook({});
        db_ = std::make_unique<AssetDatabase>(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        source_ = std::make_unique<JsonSceneSource>(*db_);
        engine_ = std::make_unique<Engine>();
        engine_->Scenes().SetSource(source_.get());
        input_ = std::make_unique<InputSystem>(pointer, *engine_);
        ASSERT_TRUE(engine_->Scenes().LoadScene("TestWorld")) << engine_->Scenes().LastError();
        Step();
        ASSERT_NE(Player(), nullptr);
    }
    void TearDown() override {
        input_.reset();
        engine_.reset();
        source_.reset();
        db_.reset();
        PreferencesStore::SetActive(nullptr);
        Input::Reset();
        Input::SetPointerOverUIHook({});
        Log::SetEcho(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
    }
    void RunFor(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Node* Root(const std::string& name) const {
        for (const auto& r : engine_->Scenes().ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }
    PlayerController* Player() const {
        auto* provider = db_->Get<PlayerProvider>("player/PlayerProvider");
        return provider ? provider->GetPlayerController() : nullptr;
    }
    Rigidbody* Body() const { return Player()->GetComponent<Rigidbody>(); }
    Mover* PlayerMover() const { return Player()->GetComponent<Mover>(); }
    PlayerSpeedHandler* Speed() const { return Player()->GetComponent<PlayerSpeedHandler>(); }
    InputManager* Joystick() const {
        return db_->Get<InputProvider>("player/InputProvider")->GetInputManager();
    }
    Vec3 Position() const { return Player()->GetNode()->Position(); }
    /// Puts the player at rest at `position`, facing +z.
    void Place(const Vec3& position) {
        Body()->SetPosition(position);
        Body()->SetRotation(QuatIdentity);
        Body()->SetVelocity(Vec3Zero);
        Step();
    }
    /// Presses at the middle and drags `offset` pixels away in one frame; the finger then stays.
    void Touch(const Vec2& offset) {
        pointer.Press(kMiddle);
        pointer.MoveTo(kMiddle + offset);
        Step(2);
    }
    void Release() {
        pointer.Release();
        Step();
    }

    ScriptedInputBackend pointer;
    std::unique_ptr<PreferencesStore> store_;
    // The database outlives the engine, as in the game: scenes end while the assets still exist.
    std::unique_ptr<AssetDatabase> db_;
    std::unique_ptr<JsonSceneSource> source_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputSystem> input_;
};

}  // namespace holdout::testing
