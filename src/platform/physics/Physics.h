// Queries against the physics world: ray casts, box casts and overlaps, each filtered by a
// layer mask. Queries see every transform moved so far this frame: the world syncs moved
// colliders before it answers (and skips the sync while nothing moved since the last one).
// Collider and body fields edited by hand (size, centre, isTrigger, mass...) reach queries from
// the next frame or physics step on, or at once after SyncTransforms().
//
// Decisions:
// - A collider is tested against a layer mask by bit (1 << layer) of the signed 32-bit mask;
//   ~0 (-1) therefore matches every layer, 31 included.
// - Trigger volumes are left out of every query unless `includeTriggers` is set.
// - A ray that starts inside a convex collider does not report it; a box cast does not report
//   colliders that already overlap the box at its start. Both then see what lies beyond.
// - Disabled colliders and colliders on inactive nodes are not in the world and never reported.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace holdout {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.f};
    /// Unit surface normal at the point, facing the caster.
    glm::vec3 normal{0.f};
    /// Distance travelled along the direction from the origin (box casts: by the box's centre).
    float distance = 0.f;
    Collider* collider = nullptr;
    /// The collider's attached body, or null for static colliders.
    Rigidbody* rigidbody = nullptr;
};

/// Every layer.
inline constexpr int kAllLayers = -1;

class Physics {
public:
    /// The nearest hit along `direction` (need not be unit; zero finds nothing) within
    /// maxDistance (infinity allowed). False, with `hit` untouched, when nothing is hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, bool includeTriggers = false);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e30f,
                        int layerMask = kAllLayers, bool includeTriggers = false);
    /// Every collider the ray crosses, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = 1e30f, int layerMask = kAllLayers,
                                              bool includeTriggers = false);

    /// Sweeps a box of `halfExtents`, turned by `orientation`, from `center` along `direction`
    /// for maxDistance; the nearest collider it would touch. Colliders overlapping the box at the
    /// start are not reported.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                        const glm::quat& orientation, RaycastHit& hit, float maxDistance = 1e30f,
                        int layerMask = kAllLayers, bool includeTriggers = false);
    /// As BoxCast for a sphere.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = 1e30f, int layerMask = kAllLayers,
                           bool includeTriggers = false);

    /// Appends every collider overlapping the sphere to `out` (each once, in no set order).
    static void OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                              std::vector<Collider*>& out, bool includeTriggers = false);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = kAllLayers, bool includeTriggers = false);
    /// Fills `buffer` with up to buffer.size() overlapping colliders and returns how many; no
    /// allocation in the steady state. The search stops once the buffer is full, so with more
    /// overlaps than room, which ones come is the broad phase's order (no set order).
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> buffer,
                                     int layerMask = kAllLayers, bool includeTriggers = false);
    static void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                           const glm::quat& orientation, int layerMask, std::vector<Collider*>& out,
                           bool includeTriggers = false);
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& orientation, std::span<Collider*> buffer,
                                  int layerMask = kAllLayers, bool includeTriggers = false);
    static bool CheckSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                            bool includeTriggers = false);

    /// Brings every moved collider and every edited collider or body field up to date now
    /// (queries sync moved colliders themselves).
    static void SyncTransforms();

    /// Layer lookups from the world's settings: index of a name (-1 if unknown), name of an index.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    /// Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static glm::vec3 Gravity();
};

}  // namespace holdout
