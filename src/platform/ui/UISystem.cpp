/*
 * Turns the tree of canvases, nodes and graphics into pointer clicks and a draw list. Both paths
 * start from the sorted root canvases and need layout to have run first, since hit tests and
 * drawing read the placed nodes. A pointer position goes through the raycast to a graphic, then up
 * the tree to a button, which is remembered between press and release. Drawing walks the same tree
 * in the opposite order, so what is painted last is hit first.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIMeshBuilder.h"

namespace holdout {
namespace {
UISystem* gInstance = nullptr;
}

UISystem::UISystem(Engine& engine) : engine_(engine) {
    gInstance = this;
    // Layout comes first so that the pointer is tested against this frame's rects.
    inputSystem_ = engine_.AddSystem(Phase::Input, kInputOrder, [this] {
        UpdateLayout();
        RoutePointer();
    });
    drawSystem_ = engine_.AddSystem(Phase::AfterLateUpdate, 0, [this] {
        if (drawEnabled_) BuildDrawList();
    });
    Input::SetPointerOverUIHook([this](int pointerId) { return IsPointerOverUI(pointerId); });
}

UISystem::~UISystem() {
    // Both engine callbacks and the input hook capture this object, so they must be gone before
    // its members are.
    engine_.RemoveSystem(inputSystem_);
    engine_.RemoveSystem(drawSystem_);
    Input::SetPointerOverUIHook({});
    // If a newer system has taken over the instance pointer, it stays registered.
    if (gInstance == this) gInstance = nullptr;
}

UISystem* UISystem::Instance() {
    return gInstance;
}

bool UISystem::WorldToScreen(const glm::vec3& world, glm::vec3& screen) {
    // Without a function the output is left untouched; for a point behind the camera it is written
    // even though the result is false.
    if (!gInstance || !gInstance->worldToScreen_) return false;
    screen = gInstance->worldToScreen_(world);
    return screen.z > 0.f;
}

void UISystem::SortedRootCanvases(std::vector<Canvas*>& out, bool drawOrder) const {
    out.clear();
    for (Canvas* c : Canvas::All())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    // Draw order: world canvases, then screen canvases by sort order. Hit order is the reverse.
    auto rank = [](Canvas* c) {
        // Pairs compare left to right: a world canvas with order 5 gives (0, 5) and still precedes
        // a screen canvas with order -1, which gives (1, -1).
        return std::pair(c->renderMode == RenderMode::ScreenSpace ? 1 : 0, c->sortOrder);
    };
    // A handful of canvases: an insertion sort keeps equal ranks in enabling order without the
    // buffer a stable sort allocates every frame.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && rank(out[j]) < rank(out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    // Reversing also flips ties, so of two canvases with equal rank the one drawn later is hit
    // first.
    if (!drawOrder) std::reverse(out.begin(), out.end());
}

void UISystem::UpdateLayout() {
    SortedRootCanvases(canvasScratch_, true);
    // A canvas that became or stopped being a root moves trees between canvases.
    if (canvasScratch_ != lastRoots_) {
        // The comparison covers order as well as membership, so a changed sort order that reorders
        // the roots also lands here.
        Canvas::MarkAllLayoutsDirty();
        lastRoots_ = canvasScratch_;
    }
    for (Canvas* c : canvasScratch_)
        if (c->IsActiveAndEnabled()) c->UpdateLayout();
}

// ---- pointer -------------------------------------------------------------------------------

Graphic* UISystem::RaycastNode(Node& node, glm::vec2 point) const {
    // An inactive node hides its whole subtree from the pointer.
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return nullptr;
    // Later siblings draw over earlier ones, and children over their parent.
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = RaycastNode(**it, point)) return hit;
    const auto& components = node.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = ComponentCast<Graphic>(it->get());
        // Colour is not tested here: a graphic with zero alpha is skipped when drawing but still
        // takes hits.
        if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        RectTransform* rt = g->GetRectTransform();
        if (rt && rt->ContainsScreenPoint(point)) return g;
    }
    return nullptr;
}

Graphic* UISystem::Raycast(glm::vec2 screenPoint) const {
    // Uses its own scratch list, so a raycast made while canvases are being laid out or drawn does
    // not disturb the list being walked.
    SortedRootCanvases(raycastScratch_, false);
    for (Canvas* c : raycastScratch_)
        if (Graphic* hit = RaycastNode(*c->GetNode(), screenPoint)) return hit;
    return nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) const {
    // Both accepted ids are tested at the same primary pointer position, so they get the same
    // answer.
    if (pointerId != -1 && pointerId != 0) return false;
    return Raycast(Input::PointerPosition()) != nullptr;
}

Button* UISystem::ButtonFor(Graphic* hit) {
    if (!hit) return nullptr;
    // The click goes to the nearest button at or above the graphic that is live.
    for (Node* n = hit->GetNode(); n; n = n->Parent())
        for (const auto& c : n->Components())
            if (auto* b = ComponentCast<Button>(c.get()); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

void UISystem::RoutePointer() {
    if (Input::GetPointerDown()) {
        if (Button* old = pressed_.Get()) old->pressed_ = false;
        Button* b = ButtonFor(Raycast(Input::PointerPosition()));
        // A press that misses every button stores null, so its release clicks nothing.
        pressed_ = b;
        if (b) b->pressed_ = true;
    }
    if (Input::GetPointerUp()) {
        Button* b = pressed_.Get();
        // Cleared before the click runs, so a handler already finds no press pending.
        pressed_.Reset();
        if (!b) return;
        b->pressed_ = false;
        // The release must resolve to the same button as the press; leaving it and coming back in
        // between still clicks.
        if (ButtonFor(Raycast(Input::PointerPosition())) == b) b->Click();
    }
}

// ---- drawing -------------------------------------------------------------------------------

void UISystem::DrawNode(Node& node, UIMeshBuilder& mesh, const UIDrawContext& context) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    bool begun = false;
    for (const auto& c : node.Components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        // Only this graphic is skipped; the node's children are still drawn.
        if (!g || !g->IsActiveAndEnabled() || g->color.a <= 0.f) continue;
        if (!begun) {
            mesh.Begin(node.LocalToWorld(), context.space);
            begun = true;
        }
        g->Populate(mesh, context);
    }
    for (const auto& child : node.Children()) DrawNode(*child, mesh, context);
}

const UIDrawList& UISystem::BuildDrawList() {
    UpdateLayout();
    // A glyph atlas that grows during the build moves every glyph: build again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint64_t generation = UIFont::AtlasGeneration();
        drawList_.Clear();
        drawList_.screenWidth = Input::ScreenWidth();
        drawList_.screenHeight = Input::ScreenHeight();
        UIMeshBuilder mesh(drawList_);
        SortedRootCanvases(canvasScratch_, true);
        for (Canvas* c : canvasScratch_) {
            UIDrawContext context;
            context.space = c->renderMode == RenderMode::ScreenSpace ? UISpace::Screen : UISpace::World;
            context.pixelsPerUnit =
                c->renderMode == RenderMode::ScreenSpace ? c->ScaleFactor() : c->dynamicPixelsPerUnit;
            // The root's context is passed down unchanged to its whole subtree.
            DrawNode(*c->GetNode(), mesh, context);
        }
        if (generation == UIFont::AtlasGeneration()) break;
    }
    return drawList_;
}

}  // namespace holdout
