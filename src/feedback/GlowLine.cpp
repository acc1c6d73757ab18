/*
 * Overlays an object's meshes with its own glow material and animates that material for one sweep
 * per Glow call. OnCreate gathers the renderers and clones the material, OnEnable and OnDisable
 * add it to and remove it from them, and the routine updates the screen rectangle and texture
 * offset frame by frame. Without Glowmat the renderers are left as they are.
 */
#include "feedback/GlowLine.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

void GlowLine::OnCreate() {
    renderers.clear();
    if (IncludeChildren) {
        std::vector<MeshRenderer*> found;
        GetNode()->GetComponentsInChildren<MeshRenderer>(found, true);
        for (MeshRenderer* r : found) renderers.emplace_back(r);
    } else if (MeshRenderer* own = GetComponent<MeshRenderer>()) {
        renderers.emplace_back(own);
    }
    // Cloned because the sweep writes its offset and bounds into the material; writing to the
    // shared one would move the glow on whatever else uses it.
    if (Material* shared = Material::Find("GlowLine")) Glowmat = shared->Clone();
    ResetMaterial();
}

void GlowLine::OnEnable() {
    if (!Glowmat) return;
    for (const Ref<MeshRenderer>& r : renderers)
        if (MeshRenderer* renderer = r.Get()) renderer->AddMaterial(Glowmat.get());
}

void GlowLine::OnDisable() {
    if (!Glowmat) return;
    for (const Ref<MeshRenderer>& r : renderers)
        if (MeshRenderer* renderer = r.Get()) renderer->RemoveMaterial(Glowmat.get());
}

void GlowLine::Update() {
    if (Input::GetKeyDown(Key::Space)) Glow();
}

void GlowLine::Glow() {
    StartRoutine(GlowRoutine());
}

void GlowLine::ResetMaterial() {
    if (!Glowmat) return;
    Glowmat->SetVector("_ScreenBound", glm::vec4(0.f));
    Glowmat->SetTextureOffset("_GlowTex", kSweepFrom);
}

glm::vec4 GlowLine::ScreenBound() const {
    const MeshRenderer* first = renderers.empty() ? nullptr : renderers.front().Get();
    const Camera* camera = Camera::Main();
    if (!first || !camera) return glm::vec4(0.f);
    const Bounds box = first->WorldBounds();
    // Starts inverted so that the first corner replaces all four values; corners with viewport x
    // from 0.2 to 0.6 end as rect.x 0.2 and rect.y 0.6.
    glm::vec4 rect(1e9f, -1e9f, 1e9f, -1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p = camera->WorldToViewportPoint(box.Corner(i));
        rect.x = std::min(rect.x, p.x);
        rect.y = std::max(rect.y, p.x);
        rect.z = std::min(rect.z, p.y);
        rect.w = std::max(rect.w, p.y);
    }
    return rect;
}

Routine GlowLine::GlowRoutine() {
    float p = 0.f;
    while (p < Duration) {
        // Capped so the last step lands exactly on kSweepTo: with Duration 0.5 and p at 0.49, a
        // frame of 0.02 s gives p 0.5 and t 1.
        p = std::min(p + Time::DeltaTime(), Duration);
        if (Glowmat) {
            Glowmat->SetVector("_ScreenBound", ScreenBound());
            const float t = Duration > 0.f ? std::clamp(p / Duration, 0.f, 1.f) : 1.f;
            Glowmat->SetTextureOffset("_GlowTex", kSweepFrom + (kSweepTo - kSweepFrom) * t);
        }
        co_await FrameWait;
    }
    ResetMaterial();
}

}  // namespace holdout
