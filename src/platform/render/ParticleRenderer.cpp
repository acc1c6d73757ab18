/*
 * Reads the authored look of particles and keeps the enabled renderers in one list. A renderer
 * joins on enable and leaves on disable. Live returns the list itself rather than a copy, so
 * enabling or disabling one during a walk would upset it.
 */
#include "platform/render/ParticleRenderer.h"

#include <algorithm>

#include "platform/render/EnumNames.h"

namespace holdout {
namespace {
// Created on the first call, so it exists by the time a component is enabled.
std::vector<ParticleRenderer*>& List() {
    static std::vector<ParticleRenderer*> list;
    return list;
}
constexpr EnumName<ParticleRenderer::Blend> kBlends[] = {{ParticleRenderer::Blend::Alpha, "alpha"},
                                                         {ParticleRenderer::Blend::Additive, "additive"}};
}  // namespace

void ParticleRenderer::Describe(Schema<ParticleRenderer>& s) {
    s.AssetFile("texture", &ParticleRenderer::texture)
        .Custom("blend", [](ParticleRenderer& r, const Json& v, LoadContext& ctx,
                            const std::string& path) { ReadEnumName(r.blend, kBlends, v, ctx, path); })
        .Field("tint", &ParticleRenderer::tint)
        .Field("sizeScale", &ParticleRenderer::sizeScale);
}

void ParticleRenderer::OnEnable() {
    List().push_back(this);
}
void ParticleRenderer::OnDisable() {
    std::erase(List(), this);
}
const std::vector<ParticleRenderer*>& ParticleRenderer::Live() {
    return List();
}

}  // namespace holdout
