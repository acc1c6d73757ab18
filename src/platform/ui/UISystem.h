// Runs the UI inside the engine loop while it lives: at the input phase (after the input poll)
// it lays out every canvas and routes the primary pointer to buttons; after LateUpdate, when
// drawing is on, it lays out again and rebuilds the draw list. It answers Input::IsPointerOverUI.
// Create it after the engine (and the InputSystem) and destroy it before them.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIDrawList.h"

namespace holdout {

class Button;
class Canvas;
class Graphic;
class Node;

class UISystem {
public:
    explicit UISystem(Engine& engine = Engine::Current());
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The live UI system, or null.
    static UISystem* Instance();

    /// Pixels (x, y up) and depth of a world point; depth <= 0 lies behind the camera. Set by the
    /// renderer from the main camera; world canvases take no pointer input without it.
    using WorldToScreenFunction = std::function<glm::vec3(const glm::vec3&)>;
    void SetWorldToScreen(WorldToScreenFunction fn) { worldToScreen_ = std::move(fn); }
    /// False when no function is set or the point is behind the camera.
    static bool WorldToScreen(const glm::vec3& world, glm::vec3& screen);

    /// Off in headless runs: the renderer turns it on and reads DrawList() each frame.
    void SetDrawEnabled(bool enabled) { drawEnabled_ = enabled; }
    bool DrawEnabled() const { return drawEnabled_; }
    const UIDrawList& DrawList() const { return drawList_; }
    /// Lays out and rebuilds the draw list now (what a drawing frame does after LateUpdate).
    const UIDrawList& BuildDrawList();

    /// Lays out every root canvas (screen canvases fitted to the current screen size).
    void UpdateLayout();
    /// The topmost raycast-target graphic under a screen point (pixels, y up), or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    /// The pointer is over a raycast target. -1 (mouse) and 0 (first touch) are the primary pointer.
    bool IsPointerOverUI(int pointerId) const;

    /// Orders input-phase systems: after the input poll, before the game's Update.
    static constexpr int kInputOrder = -900;

private:
    void RoutePointer();
    void SortedRootCanvases(std::vector<Canvas*>& out, bool drawOrder) const;
    void DrawNode(Node& node, class UIMeshBuilder& mesh, const struct UIDrawContext& context);
    Graphic* RaycastNode(Node& node, glm::vec2 point) const;
    static Button* ButtonFor(Graphic* hit);

    Engine& engine_;
    Engine::SystemId inputSystem_;
    Engine::SystemId drawSystem_;
    bool drawEnabled_ = false;
    UIDrawList drawList_;
    WorldToScreenFunction worldToScreen_;
    Ref<Button> pressed_;
    std::vector<Canvas*> canvasScratch_;
    std::vector<Canvas*> lastRoots_;
    mutable std::vector<Canvas*> raycastScratch_;
};

}  // namespace holdout
