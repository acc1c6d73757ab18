// A fixture for harvesting: the real engine, physics, animation and asset database, an in-memory
// store and a scripted pointer. Each test writes its scene as JSON (the managers are always there)
// and may place trees, rocks, bare field-of-view "eyes" and the player.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "camera/RegisterCameraTypes.h"
#include "combat/RegisterCombatTypes.h"
#include "core/RegisterCoreTypes.h"
#include "economy/RegisterEconomyTypes.h"
#include "feedback/RegisterFeedbackTypes.h"
#include "inventory/PlayerInventory.h"
#include "inventory/RegisterInventoryTypes.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/particles/RegisterParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/time/Engine.h"
#include "platform/ui/UITypes.h"
#include "player/PlayerController.h"
#include "player/PlayerProvider.h"
#include "player/RegisterPlayerTypes.h"
#include "ui/RegisterUiTypes.h"

namespace holdout::testing {

class CombatWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    /// The screen's middle, where gestures start (pixels, y up).
    static constexpr Vec2 kMiddle{540.f, 960.f};

    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(7);
        RegisterCoreTypes();
        RegisterFeedbackTypes();
        RegisterPhysicsTypes();
        RegisterAnimationTypes();
        RegisterRenderTypes();
        RegisterParticleTypes();
        RegisterUITypes();
        RegisterPlayerTypes();
        RegisterCameraTypes();
        RegisterInventoryTypes();
        RegisterEconomyTypes();
        RegisterUiTypes();
        RegisterCombatTypes();
        store_ = PreferencesStore::InMemory();
        PreferencesStore::SetActive(store_.get());
        Input::Reset();
        Input::SetPointerOverUIHook({});
        db_ = std::make_unique<AssetDatabase>(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        source_ = std::make_unique<JsonSceneSource>(*db_);
        engine_ = std::make_unique<Engine>();
        engine_->Scenes().SetSource(source_.get());
        input_ = std::make_unique<InputSystem>(pointer, *engine_);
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

    /// Loads a scene of the managers, a ground and `nodes` (JSON node objects, comma separated),
    /// then runs one frame.
    void Load(const std::string& nodes) {
        db_->AddScene("CombatWorld", R"({ "nodes": [ )" + Managers() + R"(,
            { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
              "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] }, )" +
                                         nodes + "] }");
        ASSERT_TRUE(engine_->Scenes().LoadScene("CombatWorld")) << engine_->Scenes().LastError();
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
    }
    void RunFor(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Steps until `done` holds, at most `seconds`; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    Node* Root(const std::string& name) const {
        for (const auto& r : engine_->Scenes().ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }
    Node* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        Node* root = Root(path.substr(0, slash));
        return (root && slash != std::string::npos) ? root->Find(path.substr(slash + 1)) : root;
    }
    template <class T>
    T* Get(const std::string& path) const {
        Node* n = Find(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Asset(const std::string& key) const {
        return db_->Get<T>(key);
    }

    // ---- the player ----

    /// The player as the game will carry it: the player template (its rig raises the swing's
    /// events) with its inventory, field of view, detector, tool selector and harvesting state.
    static std::string PlayerJson(const std::string& position = "[0, 0, 0]") {
        return R"({ "template": "player/Player", "name": "Player", "position": )" + position + R"(,
      "overrides": {
        "PlayerController": { "damageState": {"component": "Player#PlayerState_Damage"},
                              "damagableDetector": {"component": "Player#DamagableDetector"} } },
      "components": [
        { "type": "PlayerInventory", "playerScriptableInventory": {"asset": "player/PlayerInventory"},
          "playerProvider": {"asset": "player/PlayerProvider"},
          "inventoryItemProvider": {"asset": "items/InventoryItemProvider"} },
        { "type": "CharacterFOV", "viewRadius": 2.4, "viewAngle": 140, "targetMask": ["Damagable"],
          "obstacleMask": ["Obstacle"] },
        { "type": "DamagableDetector", "fOV": {"component": "Player#CharacterFOV"} },
        { "type": "PlayerToolSelector", "damagableDetector": {"component": "Player#DamagableDetector"} },
        { "type": "PlayerState_Damage", "damageSpeed": 1, "damageClip": {"asset": "anim/clips/player/Cut"},
          "toolSpawnPlace": {"node": "Player/Body/ArmR/HandR"}, "toolSelector": {"component": "Player#PlayerToolSelector"} } ] })";
    }
    PlayerController* Player() const {
        auto* provider = db_->Get<PlayerProvider>("player/PlayerProvider");
        return provider ? provider->GetPlayerController() : nullptr;
    }
    PlayerInventory* Inventory() const { return Player()->GetComponent<PlayerInventory>(); }
    Rigidbody* Body() const { return Player()->GetComponent<Rigidbody>(); }
    Vec3 Position() const { return Player()->GetNode()->Position(); }
    /// Walks the player toward `target` with the joystick (a drag up the screen walks toward +z)
    /// for at most `seconds`, stopping once within `within`; lets go at the end.
    void WalkToward(const Vec3& target, float within, float seconds) {
        pointer.Press(kMiddle);
        for (float t = 0.f; t < seconds; t += kFrame) {
            Vec3 d = target - Position();
            d.y = 0.f;
            const float distance = std::sqrt(d.x * d.x + d.z * d.z);
            if (distance <= within) break;
            pointer.MoveTo(kMiddle + Vec2(d.x, d.z) / distance * 220.f);
            Step();
        }
        pointer.Release();
        Step();
    }

    ScriptedInputBackend pointer;
    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<AssetDatabase> db_;
    std::unique_ptr<JsonSceneSource> source_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputSystem> input_;

private:
    static std::string Managers() {
        return R"({ "name": "Managers",
      "components": [
        { "type": "GameEventsManager",
          "gameStartEvent": {"asset": "events/GameStartEvent"},
          "afetrLevelUpActionEvent": {"asset": "events/AfterLevelUpActionEvent"},
          "factoryUnlockEvent": {"asset": "events/FactoryUnlockEvent"},
          "partShelterReqStuffEvent": {"asset": "events/PartShelterReqStuffEvent"},
          "playerDamageEvent": {"asset": "events/PlayerDamageEvent"},
          "playerFootStepEvent": {"asset": "events/PlayerFootStepEvent"},
          "playerStartDamageEvent": {"asset": "events/PlayerStartDamageEvent"},
          "shelterDemandProvidedEvent": {"asset": "events/ShelterDemandProvidedEvent"},
          "survivorSavedEvent": {"asset": "events/SurvivorSavedEvent"},
          "zombieTouchedShieldEvent": {"asset": "events/ZombieTouchedShieldEvent"} },
        { "type": "GameResourceManager",
          "cash": {"asset": "values/Cash"},
          "levelNumber": {"asset": "values/LevelNumber"},
          "worldNumber": {"asset": "values/WorldNumber"},
          "playerMaxCapacity": {"asset": "values/PlayerMaxCapacity"},
          "playerResourceCount": {"asset": "values/PlayerResourceCount"},
          "playerSpeed": {"asset": "values/PlayerSpeed"},
          "spawnMachineGunCondition": {"asset": "values/SpawnMachineGunCondition"},
          "workersDamagablesList": {"asset": "values/WorkersDamagablesList"} },
        { "type": "TweenerHandler" } ] },
    { "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
      "components": [ { "type": "Camera", "fieldOfView": 40 } ] },
    { "template": "ui/Hud", "name": "Hud",
      "children": [
        { "name": "Splash", "layer": "UI", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "SplashHandler",
              "splashObject2DTemplate": {"template": "feedback/SplashObject2D"},
              "splashObject3DTemplate": {"template": "feedback/SplashObject3D"},
              "mainCanvasRect": {"component": "Hud#RectTransform"},
              "worldCamera": {"component": "MainCamera#Camera"},
              "uiCamera": {"component": "MainCamera#Camera"} } ] } ] })";
    }
};

}  // namespace holdout::testing
