// A fixture for stations, factories and the on-screen displays: the real engine, physics and
// asset database, an in-memory store that survives restarts, and a small yard holding the
// player (with its inventory), factory 1, the splash driver and the screen overlay. The player
// walks through the scripted pointer.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "camera/RegisterCameraTypes.h"
#include "combat/RegisterCombatTypes.h"
#include "core/PlayerResourceCount.h"
#include "core/Prefs.h"
#include "core/RegisterCoreTypes.h"
#include "economy/Factory_WoodToPlank.h"
#include "economy/RegisterEconomyTypes.h"
#include "feedback/RegisterFeedbackTypes.h"
#include "feedback/SplashHandler.h"
#include "inventory/PlayerInventory.h"
#include "inventory/RegisterInventoryTypes.h"
#include "inventory/ScriptableInventoryItem.h"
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

class EconomyWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    /// The screen's middle, where gestures start (pixels, y up).
    static constexpr Vec2 kMiddle{540.f, 960.f};
    /// Factory 1 stands at (0, 0, 12) with its front to the player: its fill station is at
    /// (-2.6, 0, 9.8), its product station at (2.6, 0, 9.8).
    static constexpr Vec3 kFillSpot{-2.6f, 0.f, 9.8f};
    static constexpr Vec3 kProductSpot{2.6f, 0.f, 9.8f};
    static constexpr Vec3 kAway{0.f, 0.f, 2.f};

    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(11);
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
        RegisterCombatTypes();
        RegisterUiTypes();
        store_ = PreferencesStore::InMemory();
        PreferencesStore::SetActive(store_.get());
        Input::Reset();
        Input::SetPointerOverUIHook({});
        db_ = std::make_unique<AssetDatabase>(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        db_->AddScene("EconomyWorld", SceneJson());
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

    /// Starts (or restarts) the scene; the store keeps what was written before.
    void Start() {
        ASSERT_TRUE(engine_->Scenes().LoadScene("EconomyWorld")) << engine_->Scenes().LastError();
        Step();
        ASSERT_NE(Player(), nullptr);
        ASSERT_NE(Factory(), nullptr);
    }
    /// The factory's worker has arrived (to be set before Start).
    void GiveFactoryItsWorker() { Prefs::SetBool("Factory_WoodToPlank_Worker1", true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
    }
    void RunFor(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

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
    PlayerController* Player() const {
        auto* provider = db_->Get<PlayerProvider>("player/PlayerProvider");
        return provider ? provider->GetPlayerController() : nullptr;
    }
    PlayerInventory* Inventory() const { return Player()->GetComponent<PlayerInventory>(); }
    Factory_WoodToPlank* Factory() const { return Get<Factory_WoodToPlank>("Factory1"); }
    Rigidbody* Body() const { return Player()->GetComponent<Rigidbody>(); }
    Vec3 Position() const { return Player()->GetNode()->Position(); }
    ScriptableInventoryItem* Item(const std::string& id) const {
        return db_->Get<ScriptableInventoryItem>("items/" + id);
    }
    int Carried(const std::string& id) const { return Inventory()->GetItemAmount(id); }
    /// Hands the player `amount` of an item the way harvesting does: the item and the carried count.
    void Give(const std::string& id, int amount) {
        Inventory()->Add(Item(id), amount, nullptr);
        PlayerResourceCount::SetValue(PlayerResourceCount::Value() + amount);
    }

    /// Puts the player at rest at `position`, facing +z.
    void Place(const Vec3& position) {
        Body()->SetPosition(position);
        Body()->SetRotation(QuatIdentity);
        Body()->SetVelocity(Vec3Zero);
        Step();
    }
    /// Walks the player to `target` with the joystick (the camera looks along +z, so a drag up
    /// the screen walks toward +z), then lets go and waits until the player stands.
    bool WalkTo(const Vec3& target, float within = 0.25f, float timeout = 20.f) {
        bool pressed = false;
        for (float t = 0.f; t < timeout; t += kFrame) {
            Vec3 d = target - Position();
            d.y = 0.f;
            const float distance = std::sqrt(d.x * d.x + d.z * d.z);
            if (distance <= within) break;
            const Vec2 drag = Vec2(d.x, d.z) / distance * 220.f;
            if (!pressed) {
                pointer.Press(kMiddle);
                pressed = true;
            }
            pointer.MoveTo(kMiddle + drag);
            Step();
        }
        if (pressed) pointer.Release();
        Step();
        Vec3 d = target - Position();
        return std::sqrt(d.x * d.x + d.z * d.z) <= within + 0.6f;
    }

    static std::string SceneJson() {
        return R"({ "nodes": [
    { "name": "Managers",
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
    { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
      "components": [
        { "type": "BoxCollider", "size": [60, 1, 60] },
        { "type": "MeshRenderer", "mesh": {"shape": "box", "size": [60, 1, 60]}, "color": "#8fbf6a" } ] },
    { "template": "player/Player", "name": "Player", "position": [0, 0, 0],
      "components": [
        { "type": "PlayerInventory", "playerScriptableInventory": {"asset": "player/PlayerInventory"},
          "playerProvider": {"asset": "player/PlayerProvider"},
          "inventoryItemProvider": {"asset": "items/InventoryItemProvider"} },
        { "type": "PlayerInventoryStoringManager", "inventoryPrefsKey": "PlayerInventory",
          "saveOnInventoryChanges": true } ] },
    { "template": "economy/Factory1", "name": "Factory1", "position": [0, 0, 12] },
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
              "uiCamera": {"component": "MainCamera#Camera"} } ] } ] }
  ] })";
    }

    ScriptedInputBackend pointer;
    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<AssetDatabase> db_;
    std::unique_ptr<JsonSceneSource> source_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputSystem> input_;
};

}  // namespace holdout::testing
