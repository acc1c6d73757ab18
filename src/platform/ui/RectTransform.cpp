#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace holdout {

void RectTransform::Describe(Schema<RectTransform>& s) {
    s.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform::~RectTransform() {
    if (watching_) GetNode()->RemoveWatcher(this);
}

void RectTransform::OnEnable() {
    if (!watching_) {
        GetNode()->AddWatcher(this);
        watching_ = true;
    }
    Sync();
    Apply();
    // Switched on: the groups above may take it in, and its own fitters and groups start.
    Canvas::MarkLayoutDirty(*GetNode());
}

void RectTransform::OnDisable() {
    // Still watched: a visit lays out a switched-off rect on a live node as well.
    Canvas::MarkLayoutDirty(*GetNode());
}

void RectTransform::OnNodeChanged() {
    const Node* node = GetNode();
    if (!applied_) return;
    if (node->Parent() != writtenParent_)
        // It may have left one canvas's tree for another's.
        Canvas::MarkAllLayoutsDirty();
    else if (glm::vec2(node->LocalPosition()) != written_)
        Canvas::MarkLayoutDirty(*node);
}

// Layout asks for the parent's rect many times a pass; the lookup is kept while the parent node
// stays the same and its rect lives. A parent without a rect is asked again each time.
RectTransform* RectTransform::ParentRect() const {
    Node* parent = GetNode()->Parent();
    if (!parent) return nullptr;
    if (parent == parentRectNode_)
        if (RectTransform* cached = parentRect_.Get()) return cached;
    RectTransform* rt = parent->GetComponent<RectTransform>();
    // Remember the node only when it has a rect, so a rect added to the parent later is still
    // found.
    parentRectNode_ = rt ? parent : nullptr;
    parentRect_ = rt;
    return rt;
}

Canvas* RectTransform::GetCanvas() const {
    return GetNode()->GetComponentInParent<Canvas>();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    // Reading also syncs, so a position just set on the node is reported without waiting for a
    // layout pass.
    const_cast<RectTransform*>(this)->Sync();
    if (!ParentRect()) return glm::vec2(GetNode()->LocalPosition());
    return anchoredPosition_;
}

// The point in the parent's local space that the anchored position is measured from: the pivot's
// fraction of the way between the anchors. In a parent 200 wide with pivot 0.5, anchors 0 and 1
// and an own pivot of 0.25 give x = -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.f);
    Rect p = parent->GetRect();
    glm::vec2 lo = p.Min() + anchorMin_ * p.Size();
    glm::vec2 hi = p.Min() + anchorMax_ * p.Size();
    return lo + (hi - lo) * pivot_;
}

glm::vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    // Without a parent rect there is nothing for the anchors to span, so the size delta is the
    // whole size.
    if (!parent) return sizeDelta_;
    return (anchorMax_ - anchorMin_) * parent->Size() + sizeDelta_;
}

Rect RectTransform::GetRect() const {
    glm::vec2 size = Size();
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Sync() {
    Node* node = GetNode();
    // Before the first Apply there is no record to compare with, and the node's position would
    // pass for a move made by hand.
    if (!applied_) return;
    glm::vec2 local(node->LocalPosition());
    bool moved = local != written_;
    bool reparented = node->Parent() != writtenParent_;
    if (!moved && !reparented) return;
    // A hand-set local position (or a reparent that kept the world pose) becomes the anchored
    // position; a reparent that kept the local values keeps the anchored position.
    if (moved && ParentRect()) anchoredPosition_ = local - AnchorReference();
    Apply();
}

void RectTransform::Layout() {
    if (applied_)
        Sync();
    else
        Apply();
}

void RectTransform::Apply() {
    Node* node = GetNode();
    // What is written is noted first, so that the node's notice of the move knows it for ours.
    writtenParent_ = node->Parent();
    applied_ = true;
    if (ParentRect()) {
        glm::vec2 target = AnchorReference() + anchoredPosition_;
        glm::vec3 local = node->LocalPosition();
        written_ = target;
        if (local.x != target.x || local.y != target.y) node->SetLocalPosition(glm::vec3(target, local.z));
    } else {
        written_ = glm::vec2(node->LocalPosition());
    }
    glm::vec2 size = Size();
    if (size != appliedSize_ || pivot_ != appliedPivot_) {
        appliedSize_ = size;
        appliedPivot_ = pivot_;
        ApplyChildren();
    }
}

void RectTransform::ApplyChildren() {
    for (const auto& child : GetNode()->Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            // Sync first, or Apply would overwrite a child position set by hand. Apply must still
            // follow, because Sync stops early for a child that has not moved although its
            // parent's rect changed.
            rt->Sync();
            rt->Apply();
        }
    }
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // A move made by hand has to be converted with the old anchors; after the change
    // AnchorReference would give a different point. SetPivot needs the same order.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Sync();
    pivot_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Sync();
    // Apply does not move a node without a parent rect, so the position is written directly, where
    // AnchoredPosition reads it back.
    if (!ParentRect()) {
        glm::vec3 local = GetNode()->LocalPosition();
        GetNode()->SetLocalPosition(glm::vec3(v, local.z));
    }
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    Sync();
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    axis = std::clamp(axis, 0, 1);
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->Size()[axis] : 0.f;
    glm::vec2 delta = sizeDelta_;
    // Takes off the part the anchors already provide: size 150 in a 200 wide parent with anchors 0
    // and 1 needs a delta of -50.
    delta[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    Rect r = GetRect();
    const glm::mat4& m = GetNode()->LocalToWorld();
    glm::vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.f, 1.f));
}

Rect RectTransform::ScreenRect() const {
    glm::vec3 corners[4];
    GetWorldCorners(corners);
    Canvas* canvas = GetCanvas();
    bool world = canvas && canvas->RootCanvas()->renderMode == RenderMode::WorldSpace;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (auto& c : corners) {
        glm::vec2 p(c);
        if (world) {
            glm::vec3 s;
            // One corner that cannot be projected makes the whole result an empty rect.
            if (!UISystem::WorldToScreen(c, s)) return Rect{};
            p = glm::vec2(s);
        }
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    Canvas* canvas = GetCanvas();
    if (canvas && canvas->RootCanvas()->renderMode == RenderMode::WorldSpace) {
        // The projected quad is convex: the point must lie on one side of all four edges.
        glm::vec3 corners[4];
        GetWorldCorners(corners);
        glm::vec2 s[4];
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p;
            if (!UISystem::WorldToScreen(corners[i], p)) return false;
            s[i] = glm::vec2(p);
        }
        // The side of the first edge that decides sets the sign the others must match. Either sign
        // is accepted, since the corners turn the other way when the canvas is seen from behind.
        int sign = 0;
        for (int i = 0; i < 4; ++i) {
            glm::vec2 a = s[i], b = s[(i + 1) % 4];
            float cross = (b.x - a.x) * (screenPoint.y - a.y) - (b.y - a.y) * (screenPoint.x - a.x);
            int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            // A point exactly on an edge's line does not decide, so the border counts as inside.
            if (side == 0) continue;
            if (sign == 0) sign = side;
            if (side != sign) return false;
        }
        return true;
    }
    // Screen canvases live in screen pixels: take the point into the node's plane.
    const glm::mat4& m = GetNode()->LocalToWorld();
    glm::vec3 origin(m[3]);
    glm::vec3 ax(m[0]), ay(m[1]);
    // Solve origin + u * ax + v * ay = point in the screen plane (z ignored).
    float det = ax.x * ay.y - ax.y * ay.x;
    // The node's axes are parallel or have no length on screen, so the rect covers no area there.
    if (det == 0.f) return false;
    glm::vec2 d = screenPoint - glm::vec2(origin);
    // Cramer's rule gives the point in the node's local units, where GetRect can test it. With
    // both axes scaled by 2 and an offset of (10, 6), det is 4 and the result is (5, 3).
    float u = (d.x * ay.y - d.y * ay.x) / det;
    float v = (ax.x * d.y - ax.y * d.x) / det;
    return GetRect().Contains({u, v});
}

glm::vec3 RectTransform::LocalScale() const {
    return GetNode()->LocalScale();
}
void RectTransform::SetLocalScale(const glm::vec3& s) {
    GetNode()->SetLocalScale(s);
}

}  // namespace holdout
