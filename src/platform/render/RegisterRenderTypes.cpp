/*
 * Adds the render components and the Material, MeshAsset and Sprite assets to the shared
 * TypeRegistry, through which authored data can refer to them.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OccludedSilhouette.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"

namespace holdout {

// Call before loading authored data that uses these types. A new render component or asset needs
// its own line here as well as its include.
void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<Camera>();
    r.RegisterComponent<DirectionalLight>();
    r.RegisterComponent<MeshRenderer>();
    r.RegisterComponent<SpriteRenderer>();
    r.RegisterComponent<LineRenderer>();
    r.RegisterComponent<TextLabel3D>();
    r.RegisterComponent<DecalProjector>();
    r.RegisterComponent<OutlineHighlight>();
    r.RegisterComponent<OccludedSilhouette>();
    r.RegisterComponent<LightningBolt>();
    r.RegisterComponent<ParticleRenderer>();
    // Assets are registered under an explicit name, while components pass just their type, so
    // renaming one of these asset classes in C++ leaves its registered name as it was.
    r.RegisterAsset<Material>("Material");
    r.RegisterAsset<MeshAsset>("MeshAsset");
    r.RegisterAsset<Sprite>("Sprite");
}

}  // namespace holdout
