// The game harness with the helpers the world tests share: nodes by path, the player and what it
// carries, placing it, and steering it with the joystick through the scripted pointer.
#pragma once

#include <cmath>
#include <string>

#include "core/PlayerProvider.h"
#include "core/PlayerResourceCount.h"
#include "inventory/PlayerInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace holdout::testing {

class GameWorld : public GameHarness {
protected:
    /// The screen's middle, where gestures start (pixels, y up).
    static constexpr Vec2 kMiddle{270.f, 480.f};

    Scene& ActiveScene() const { return GetEngine().Scenes().ActiveScene(); }
    /// The root node of this name in the active scene.
    Node* Root(const std::string& name) const {
        for (const auto& r : ActiveScene().Roots())
            if (r->Name() == name) return r.get();
        return nullptr;
    }
    /// A node by path from a root: "Factory1/FillStation".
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
        return Assets().Get<T>(key);
    }

    // ---- scene pieces (JSON) ----

    /// The "Managers" node of a world scene (events, values, the tween driver): the template the
    /// game's scenes place too.
    static std::string ManagersJson() { return R"({ "name": "Managers", "template": "core/Managers" })"; }
    /// The device services of a world scene (sound, haptics, reminders), as the game's scenes
    /// place them.
    static std::string ServicesJson() { return R"({ "name": "Services", "template": "services/Services" })"; }
    /// The camera over the player and the HUD with the splash driver under it (two nodes).
    static std::string CameraAndHudJson() {
        return R"({ "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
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

    // ---- the player ----

    PlayerController* Player() const {
        auto* provider = Assets().Get<PlayerProvider>("player/PlayerProvider");
        return provider ? provider->GetPlayerController() : nullptr;
    }
    Rigidbody* Body() const { return Player()->GetComponent<Rigidbody>(); }
    Vec3 Position() const { return Player()->GetNode()->Position(); }
    PlayerInventory* Inventory() const { return Player()->GetComponent<PlayerInventory>(); }
    ScriptableInventoryItem* Item(const std::string& id) const {
        return Asset<ScriptableInventoryItem>("items/" + id);
    }
    int Carried(const std::string& id) const { return Inventory()->GetItemAmount(id); }
    /// Hands the player `amount` of an item the way harvesting does (the carried count follows).
    void Give(const std::string& id, int amount) { Inventory()->Add(Item(id), amount, nullptr); }
    /// Puts the player at rest at `position`, facing +z.
    void Place(const Vec3& position) {
        Body()->SetPosition(position);
        Body()->SetRotation(QuatIdentity);
        Body()->SetVelocity(Vec3Zero);
        Step();
    }

    // ---- the joystick ----

    /// Presses at the middle and drags `offset` pixels away in one frame; the finger then stays.
    void Touch(const Vec2& offset) {
        Pointer().Press(kMiddle);
        Pointer().MoveTo(kMiddle + offset);
        Step(2);
    }
    void Release() {
        Pointer().Release();
        Step();
    }
    /// Walks the player to `target` with the joystick (the camera looks along +z, so a drag up
    /// the screen walks toward +z) for at most `timeout` seconds, then lets go; true when it
    /// stands about there.
    bool WalkTo(const Vec3& target, float within = 0.25f, float timeout = 20.f) {
        bool pressed = false;
        for (float t = 0.f; t < timeout; t += frameTime_) {
            const float distance = Across(target);
            if (distance <= within) break;
            const Vec3 d = target - Position();
            if (!pressed) {
                Pointer().Press(kMiddle);
                pressed = true;
            }
            Pointer().MoveTo(kMiddle + Vec2(d.x, d.z) / distance * 220.f);
            Step();
        }
        if (pressed) Pointer().Release();
        Step();
        return Across(target) <= within + 0.6f;
    }

private:
    /// The player's distance from `target` over the ground.
    float Across(const Vec3& target) const {
        const Vec3 d = target - Position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

}  // namespace holdout::testing
