// The data asset through which any component listens to the joystick without holding it. It finds
// the one joystick in the loaded scenes, or makes it from its template and keeps it across loads.
#pragma once

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Ref.h"
#include "player/InputManager.h"

namespace holdout {

class InputProvider : public Asset {
public:
    /// Authored: instantiated when no joystick exists.
    TemplateRef<InputManager> _template;
    Ref<InputManager> _cachedInputManager;

    /// The cached joystick while it exists; else the first one in the loaded scenes; else a new
    /// one from the template, kept across scene loads. Null only without a usable template.
    InputManager* GetInputManager();

    void AddOnTouch(const Delegate<void(bool)>& handler);
    void RemoveOnTouch(const Delegate<void(bool)>& handler);
    void AddOnDrag(const Delegate<void(Vec3, float)>& handler);
    void RemoveOnDrag(const Delegate<void(Vec3, float)>& handler);

    static void Describe(Schema<InputProvider>& s);

private:
    /// The cached or a found joystick; never makes one.
    InputManager* FindExisting();
};

}  // namespace holdout
