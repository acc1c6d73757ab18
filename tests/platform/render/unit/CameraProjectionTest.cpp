// Camera projections without a GPU: the world is left-handed and screens grow upward.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

// Checks the camera's projection maths by sending world points to the viewport or screen and back,
// with no graphics device created. Each test gets its own engine, and cameras are built as
// components on nodes in its active scene. The screen size lives outside the engine, so it is set
// again before each test.
class CameraProjection : public ::testing::Test {
protected:
    // The last test ends on a 960 x 540 screen; without this reset the aspect a test sees would
    // depend on the order of the tests.
    void SetUp() override { Screen::SetSize(540, 960); }
    Camera* MakeCamera(const glm::vec3& pos, const glm::vec3& euler, const char* tag = "Untagged") {
        Node* n = engine.Scenes().ActiveScene().CreateNode("Camera");
        n->SetTag(tag);
        n->SetPosition(pos);
        n->SetEulerAngles(euler);
        return n->AddComponent<Camera>();
    }
    Engine engine;
};

// One absolute tolerance serves all three axes, though viewport x and y are fractions of the
// screen while z is a depth in world units.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraProjection, RightUpAndForwardLandWhereAPlayerExpects) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    glm::vec3 ahead = cam->WorldToViewportPoint({0, 0, 10});
    ExpectNear(ahead, {0.5f, 0.5f, 10.f});
    // +x is to the right and +y up on screen; a yaw of 90 degrees looks along +x.
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 10}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0, 1, 10}).y, 0.5f);
    // Depth is signed: a point behind the camera comes out negative, so z tells it apart from one
    // ahead.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -10}).z, 0.f);
    cam->GetNode()->SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10.f});
}

TEST_F(CameraProjection, ScreenPointsAndRaysRoundTrip) {
    // The follow camera's pose: above and behind, looking down.
    Camera* cam = MakeCamera({2, 14, -10}, {52, 10, 0});
    // All five points lie ahead of the camera; (2, 2, -2), for one, is about 14.3 deep.
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, 4}, {-5, 1, 8}, {2, 2, -2}, {10, 0, 12}};
    for (const glm::vec3& p : points) {
        glm::vec3 screen = cam->WorldToScreenPoint(p);
        Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
        // The point lies on the ray through its own pixel.
        float along = glm::dot(p - ray.origin, ray.direction);
        // The dot product is a distance along the ray only if the direction has unit length. It
        // picks the ray's closest point to p, so a ray that misses p fails by the size of the
        // miss.
        ExpectNear(ray.GetPoint(along), p, 2e-3f);
        // And the viewport point maps back to it at its depth.
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 2e-3f);
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
    }
}

TEST_F(CameraProjection, OrthographicCamerasRoundTripToo) {
    // Pitched 90 degrees, the camera looks straight down from y = 10, so each point at y = 0 has
    // depth 10 whatever its x and z.
    Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 8.f;
    glm::vec3 p(3, 0, 5);
    glm::vec3 vp = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(vp.z, 10.f, 1e-3f);
    ExpectNear(cam->ViewportToWorldPoint(vp), p);
    Ray ray = cam->ViewportPointToRay(glm::vec2(vp));
    // Orthographic rays run parallel to the view direction; a perspective ray would lean toward
    // (3, 0, 5).
    ExpectNear(ray.direction, {0, -1, 0});
}

TEST_F(CameraProjection, MainCameraIsTheTaggedOneElseTheFirstLive) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
    // The tagged camera was made second, so the tag outranks creation order.
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraProjection, TheKeptProjectionFollowsEveryChangeOfTheCameraAndTheScreen) {
    struct Case {
        const char* name;
        void (*change)(Camera&);
    };
    const Case cases[] = {
        {"moved", [](Camera& c) { c.GetNode()->SetPosition({3, 12, -9}); }},
        {"turned", [](Camera& c) { c.GetNode()->SetEulerAngles({40, 25, 0}); }},
        {"its holder moved",
         [](Camera& c) {
             Node* holder = c.GetNode()->GetScene()->CreateNode("Rig");
             c.GetNode()->SetParent(holder);
             // Only the parent moves here, so the camera must notice a change made above its own
             // node.
             holder->SetPosition({1, 1, 1});
         }},
        {"zoomed", [](Camera& c) { c.fieldOfView = 60.f; }},
        {"near plane", [](Camera& c) { c.nearClipPlane = 2.f; }},
        {"far plane", [](Camera& c) { c.farClipPlane = 20.f; }},
        {"orthographic", [](Camera& c) { c.orthographic = true; }},
        {"screen turned", [](Camera&) { Screen::SetSize(960, 540); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(540, 960);
        Camera* cam = MakeCamera({2, 14, -10}, {52, 10, 0});
        // Asking before the change gives the camera a matrix to keep; otherwise the second call
        // could not expose a stale one.
        const glm::mat4 before = cam->ViewProjection();
        c.change(*cam);
        const glm::mat4 after = cam->ViewProjection();
        EXPECT_NE(after, before);
        // Worked out afresh from the same camera, it is the same matrix.
        EXPECT_EQ(after, cam->ProjectionMatrix() * cam->ViewMatrix());
    }
}
