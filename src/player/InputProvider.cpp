/*
 * Finds or makes one InputManager on demand and relays subscriptions to its two events. Adding a
 * handler goes through GetInputManager, which may create the joystick, while removing one goes
 * through FindExisting, which only looks. Both share the cached reference, so the scene search is
 * skipped while the cached object lives.
 */
#include "player/InputProvider.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace holdout {

InputManager* InputProvider::FindExisting() {
    if (InputManager* cached = _cachedInputManager.Get()) return cached;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    SceneManager& scenes = engine->Scenes();
    // The active scene is searched first, so its joystick wins over one in the persistent scene
    // unless the cache already holds the latter.
    InputManager* found = scenes.ActiveScene().FindFirst<InputManager>();
    if (!found) found = scenes.PersistentScene().FindFirst<InputManager>();
    if (found) _cachedInputManager = Ref<InputManager>(found);
    return found;
}

InputManager* InputProvider::GetInputManager() {
    if (InputManager* existing = FindExisting()) return existing;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    InputManager* made = _template.Instantiate();
    // Without this the new joystick would go with its scene at the next load, taking the handlers
    // added to it along.
    if (made) engine->Scenes().KeepAcrossLoads(made->GetNode());
    _cachedInputManager = Ref<InputManager>(made);
    return made;
}

void InputProvider::AddOnTouch(const Delegate<void(bool)>& handler) {
    if (InputManager* input = GetInputManager()) input->OnTouchEvent.Add(handler);
}

// Unsubscribing never makes a joystick: it runs while scenes are torn down.
void InputProvider::RemoveOnTouch(const Delegate<void(bool)>& handler) {
    if (InputManager* input = FindExisting()) input->OnTouchEvent.Remove(handler);
}

void InputProvider::AddOnDrag(const Delegate<void(Vec3, float)>& handler) {
    if (InputManager* input = GetInputManager()) input->OnDragEvent.Add(handler);
}

void InputProvider::RemoveOnDrag(const Delegate<void(Vec3, float)>& handler) {
    if (InputManager* input = FindExisting()) input->OnDragEvent.Remove(handler);
}

void InputProvider::Describe(Schema<InputProvider>& s) {
    s.Field("_template", &InputProvider::_template);
}

}  // namespace holdout
