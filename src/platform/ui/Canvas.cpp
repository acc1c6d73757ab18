/*
 * Keeps the list of enabled canvases and lays out the tree below a canvas. UpdateLayout fits a
 * root screen canvas to the screen first, then LayoutNode walks down from the canvas's node,
 * settling a parent before its children because they are measured against it. The walk also passes
 * through nested canvases, so enabling one of those starts no layout of its own. The list is
 * shared by all canvases and has no lock.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace holdout {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("renderMode", &Canvas::renderMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("dynamicPixelsPerUnit", &Canvas::dynamicPixelsPerUnit);
}

// Returns the live list, not a copy: enabling or disabling a canvas while looping over it can
// invalidate the loop's iterators.
const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // Gives the tree valid rects at once instead of at the next layout pass.
    if (IsRootCanvas()) UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

float CanvasScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // A logarithm needs a positive ratio, so an empty screen or reference size falls back to scale
    // 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // A 2160 x 1920 screen on a 1080 x 1920 reference has logs 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * std::clamp(match, 0.f, 1.f));
}

float Canvas::ScaleFactor() const {
    if (renderMode != RenderMode::ScreenSpace) return 1.f;
    glm::vec2 screen(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
    return CanvasScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

RectTransform* Canvas::GetRectTransform() {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt : GetNode()->AddComponent<RectTransform>();
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas found, so the outermost one wins.
    // Disabled canvases are passed over, so a canvas below a disabled one can be the root.
    for (Node* n = GetNode()->Parent(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    return root;
}

bool Canvas::IsRootCanvas() {
    return RootCanvas() == this;
}

void Canvas::FitToScreen() {
    RectTransform* rt = GetRectTransform();
    float s = ScaleFactor();
    glm::vec2 screen(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
    Node* node = GetNode();
    // Together with the centred pivot this puts the rect's lower left corner at pixel (0, 0),
    // which is what makes world units equal screen pixels.
    glm::vec3 centre(screen * 0.5f, 0.f);
    if (node->Position() != centre) node->SetPosition(centre);
    if (node->Rotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) node->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (node->LocalScale() != glm::vec3(s)) node->SetLocalScale(glm::vec3(s));
    if (rt->Pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
    // The node's scale multiplies the rect, so its size is in canvas units: a 540 x 960 screen at
    // scale 0.5 gives 1080 x 1920.
    glm::vec2 size = screen / s;
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
}

void Canvas::UpdateLayout() {
    if (renderMode == RenderMode::ScreenSpace && IsRootCanvas()) FitToScreen();
    LayoutNode(*GetNode());
}

void Canvas::LayoutNode(Node& node) {
    // Returning here also skips everything below the node.
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    // The first of each kind on the node, found in one look over its components.
    RectTransform* rt = nullptr;
    AspectRatioFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& c : node.Components()) {
        if (c->IsDestroyed()) continue;
        if (!rt && (rt = ComponentCast<RectTransform>(c.get()))) continue;
        if (!fitter && (fitter = ComponentCast<AspectRatioFitter>(c.get()))) continue;
        if (!group) group = ComponentCast<LayoutGroup>(c.get());
    }
    // The order matters: the fitter corrects the size the rect has just been given, and the group
    // then arranges children inside the final size.
    if (rt) rt->Layout();
    if (fitter && fitter->IsActiveAndEnabled()) fitter->Fit();
    if (group && group->IsActiveAndEnabled()) group->Arrange();
    for (const auto& child : node.Children()) LayoutNode(*child);
}

}  // namespace holdout
