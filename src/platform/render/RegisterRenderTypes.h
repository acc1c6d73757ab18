// Makes the renderer's components and data assets known to authored data.
#pragma once

namespace holdout {

/// Registers Camera, DirectionalLight, MeshRenderer, SpriteRenderer, LineRenderer, TextLabel3D,
/// DecalProjector, OutlineHighlight, LightningBolt and ParticleRenderer, and the Material,
/// MeshAsset and Sprite assets. Safe to call more than once.
void RegisterRenderTypes();

}  // namespace holdout
