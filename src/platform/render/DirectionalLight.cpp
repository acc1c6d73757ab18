/*
 * Keeps enabled lights in the order they were enabled and offers the oldest as the main one. The
 * list does not own them, so OnDisable must run before a light is destroyed.
 */
#include "platform/render/DirectionalLight.h"

#include <algorithm>
#include <vector>

namespace holdout {
namespace {
std::vector<DirectionalLight*>& Lights() {
    static std::vector<DirectionalLight*> lights;
    return lights;
}
}  // namespace

void DirectionalLight::Describe(Schema<DirectionalLight>& s) {
    s.Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor)
        .Field("shadows", &DirectionalLight::shadows)
        .Field("shadowStrength", &DirectionalLight::shadowStrength);
}

// Disabling the front light promotes the next; enabling it again puts it last.
DirectionalLight* DirectionalLight::Main() {
    return Lights().empty() ? nullptr : Lights().front();
}
void DirectionalLight::OnEnable() {
    Lights().push_back(this);
}
void DirectionalLight::OnDisable() {
    std::erase(Lights(), this);
}

}  // namespace holdout
