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
/// Bumped whenever a canvas is switched on or off: every canvas looks for its root again.
uint64_t gCanvasGeneration = 1;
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
    // A canvas switched on may nest in another or take nested ones in: every tree is visited.
    MarkAllLayoutsDirty();
    if (IsRootCanvas()) UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    MarkAllLayoutsDirty();
}

void Canvas::MarkAllLayoutsDirty() {
    ++gCanvasGeneration;
    for (Canvas* c : Registry()) c->layoutDirty_ = true;
}

void Canvas::MarkLayoutDirty(const Node& node) {
    // The outermost live canvas above the node lays it out (the one RootCanvas finds).
    Canvas* root = nullptr;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    if (root) root->layoutDirty_ = true;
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

bool Canvas::RootStillHolds() const {
    if (rootGeneration_ != gCanvasGeneration) return false;
    const Canvas* root = root_.Get();
    if (!root || !root->IsActiveAndEnabled()) return false;
    size_t i = 0;
    for (const Node* n = GetNode()->Parent(); n; n = n->Parent(), ++i)
        if (i == rootChain_.size() || rootChain_[i] != n) return false;
    return i == rootChain_.size();
}

Canvas* Canvas::RootCanvas() {
    // Asked several times a frame for every canvas: the walk up and its component lookups are
    // kept while nothing they depend on changed.
    if (RootStillHolds()) return root_.Get();
    Canvas* root = this;
    rootChain_.clear();
    for (Node* n = GetNode()->Parent(); n; n = n->Parent()) {
        rootChain_.push_back(n);
        if (auto* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    }
    root_ = root;
    rootGeneration_ = gCanvasGeneration;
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
    if (!layoutDirty_) {
        RunSteps();
        return;
    }
    // Whatever the visit sets marks the canvas again: the next layout visits once more, and only
    // a visit that moved nothing leaves it clean.
    layoutDirty_ = false;
    steps_.clear();
    LayoutNode(*GetNode());
}

void Canvas::RunSteps() {
    // Nothing was moved by hand, switched or re-parented since the last visit, so each rect would
    // be left as it stands: only the fitters and groups have work, in the visit's order. One whose
    // node went or was switched off is skipped, as the visit would skip it.
    for (const LayoutStep& step : steps_) {
        if (AspectRatioFitter* fitter = step.fitter.Get();
            fitter && fitter->GetNode()->ActiveInHierarchy() && fitter->IsActiveAndEnabled())
            fitter->Fit();
        if (LayoutGroup* group = step.group.Get();
            group && group->GetNode()->ActiveInHierarchy() && group->IsActiveAndEnabled())
            group->Arrange();
    }
}

void Canvas::LayoutNode(Node& node) {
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
    if (rt) rt->Layout();
    if (fitter || group) steps_.push_back({Ref<AspectRatioFitter>(fitter), Ref<LayoutGroup>(group)});
    if (fitter && fitter->IsActiveAndEnabled()) fitter->Fit();
    if (group && group->IsActiveAndEnabled()) group->Arrange();
    for (const auto& child : node.Children()) LayoutNode(*child);
}

}  // namespace holdout
