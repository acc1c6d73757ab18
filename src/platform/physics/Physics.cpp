/*
 * Static front for the PhysicsWorld singleton: each call fetches the world and passes the query or
 * settings request on. Queries either append to the caller's vector, return a new one, or run
 * through a scratch vector owned by the world and copy the result out. Layer functions read the
 * world's settings, and the one that changes them hands a whole settings object back to the world.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace holdout {

namespace {
PhysicsWorld& World() {
    return PhysicsWorld::Instance();
}

// Copies no more than the smaller of the two sizes, so the buffer is never overrun, and an empty
// buffer gives 0. Entries beyond the returned count keep their old values.
int CopyInto(std::vector<Collider*>& found, std::span<Collider*> buffer) {
    const size_t n = std::min(found.size(), buffer.size());
    std::copy_n(found.begin(), n, buffer.begin());
    return static_cast<int>(n);
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool includeTriggers) {
    // The world takes the mask and the trigger flag side by side, as int and bool. These convert
    // to each other silently, so swapping them would still compile.
    return World().Raycast(origin, direction, maxDistance, layerMask, includeTriggers, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      bool includeTriggers) {
    // A null hit pointer asks only whether something was hit.
    return World().Raycast(origin, direction, maxDistance, layerMask, includeTriggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask, bool includeTriggers) {
    // Allocates a new vector whenever there are hits, unlike the NonAlloc queries, which reuse
    // storage.
    std::vector<RaycastHit> hits;
    World().RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers, hits);
    return hits;
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      const glm::quat& orientation, RaycastHit& hit, float maxDistance, int layerMask,
                      bool includeTriggers) {
    // The argument order differs from this function's own: hit comes last here, after the
    // distance, mask and trigger flag.
    return World().BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask,
                           includeTriggers, &hit);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, bool includeTriggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, includeTriggers, &hit);
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& out,
                            bool includeTriggers) {
    World().OverlapSphere(center, radius, layerMask, includeTriggers, out);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              bool includeTriggers) {
    std::vector<Collider*> out;
    World().OverlapSphere(center, radius, layerMask, includeTriggers, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> buffer,
                                   int layerMask, bool includeTriggers) {
    // This vector is shared with OverlapBoxNonAlloc and CheckSphere, so its contents last only
    // until the next of these calls. It must be cleared first, since the overlap query appends,
    // and old colliders would otherwise be returned as hits.
    auto& found = World().OverlapScratch();
    found.clear();
    // Passing the buffer size as the limit lets the search end early instead of collecting
    // colliders that CopyInto would drop.
    World().OverlapSphere(center, radius, layerMask, includeTriggers, found, buffer.size());
    return CopyInto(found, buffer);
}

void Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                         int layerMask, std::vector<Collider*>& out, bool includeTriggers) {
    World().OverlapBox(center, halfExtents, orientation, layerMask, includeTriggers, out);
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                const glm::quat& orientation, std::span<Collider*> buffer, int layerMask,
                                bool includeTriggers) {
    // Same scratch vector and same rules as in OverlapSphereNonAlloc: clear, query up to the
    // buffer's size, then copy out before another query reuses it.
    auto& found = World().OverlapScratch();
    found.clear();
    World().OverlapBox(center, halfExtents, orientation, layerMask, includeTriggers, found, buffer.size());
    return CopyInto(found, buffer);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, bool includeTriggers) {
    auto& found = World().OverlapScratch();
    found.clear();
    // One overlap settles the answer, so the limit is 1.
    World().OverlapSphere(center, radius, layerMask, includeTriggers, found, 1);
    return !found.empty();
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

int Physics::NameToLayer(std::string_view name) {
    return World().Settings().LayerIndex(name);
}

std::string_view Physics::LayerToName(int layer) {
    // Guards the array index below; a layer outside 0..31 gives an empty name.
    if (layer < 0 || layer > 31) return {};
    return World().Settings().layerNames[layer];
}

int Physics::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Layers 0 and 3 give 1 | 8 = 9. The shift is unsigned so that layer 31 lands on the sign bit
    // without overflowing a signed int. Unknown names return -1 and must be skipped, as a negative
    // shift is undefined.
    for (auto n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= int(1u << layer);
    return mask;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // The settings store which layers do collide, so the answer is inverted here and again when
    // IgnoreLayerCollision writes it.
    return !World().Settings().LayersCollide(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Edits a copy and applies it through Configure, which keeps the other settings as they were
    // and lets the world see the change.
    PhysicsSettings s = World().Settings();
    s.SetLayerCollision(a, b, !ignore);
    World().Configure(s);
}

glm::vec3 Physics::Gravity() {
    return World().Settings().gravity;
}

}  // namespace holdout
