// Queries: ray casts, box casts and overlaps against layer masks, what they report, and what
// they leave out (triggers, shapes they start inside, disabled colliders).
#include "PhysicsFixture.h"

using namespace holdout;
using namespace holdout::testing;

// Runs the static physics queries (rays, box casts, overlaps and their capped and yes-or-no forms)
// against small scenes whose distances can be worked out by hand. Each scene is built from nodes
// through the fixture's helpers. Some tests then query at once, with no frame stepped, so a query
// has to pick up new colliders by itself. Others step frames first, change the scene and query
// again, which tells fresh state from state left over from the last step. The case structs carry
// both the input and the expected answer, so a new case is one more row in a table.
enum class Query { Ray, BoxCast, SphereOverlap, BoxOverlap };
struct MaskCase {
    std::string name;
    Query query;
    int layer;
    // One bit per layer: layer 8 is seen when bit 8 is set, so 1 << 8 finds it and 1 << 9 does
    // not.
    int mask;
    bool hits;
};
class QueryMask : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

// Each kind of query boils its answer down to `got`, so one comparison serves hits and misses
// alike. Details of the hit are checked only where there was one.
TEST_P(QueryMask, RespectsTheLayerMask) {
    const MaskCase& mc = GetParam();
    // A 1 m cube 5 m ahead (its near face at z = 4.5).
    Node* target = Make("Target", {0.f, 0.f, 5.f}, mc.layer);
    // A collider's size is its full edge length, so this cube spans z = 4.5 to 5.5. The box
    // queries below take half extents instead.
    AddBox(target, glm::vec3(1.f));
    const glm::vec3 forward(0.f, 0.f, 1.f);
    // glm's four-value constructor takes w first, so this is the identity rotation.
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    RaycastHit hit;
    std::vector<Collider*> found;
    bool got = false;
    switch (mc.query) {
        case Query::Ray:
            got = Physics::Raycast(glm::vec3(0.f), forward, 10.f, mc.mask, hit);
            if (got) {
                EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
                EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
                EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
            }
            break;
        case Query::BoxCast:
            got = Physics::BoxCast(glm::vec3(0.f), glm::vec3(0.25f), forward, none, hit, 10.f, mc.mask);
            // The distance is how far the box travels, not how far away the contact is: its front
            // face starts at z = 0.25 and meets the cube at 4.5, so it moves 4.25. The reported
            // point is still on the cube, at 4.5.
            if (got) {
                EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
                EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
                EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
            }
            break;
        case Query::SphereOverlap:
            // The sphere reaches z = 4 + 0.6 = 4.6, just 0.1 past the cube's near face, so only
            // the mask can turn this into a miss.
            Physics::OverlapSphere({0.f, 0.f, 4.f}, 0.6f, mc.mask, found);
            got = !found.empty();
            break;
        case Query::BoxOverlap:
            // Half extents again: 0.6 reaches z = 4.6 and overlaps. Read as a full size it would
            // reach only 4.3 and miss the cube.
            Physics::OverlapBox({0.f, 0.f, 4.f}, glm::vec3(0.6f), none, mc.mask, found);
            got = !found.empty();
            break;
    }
    EXPECT_EQ(got, mc.hits);
    if (got && (mc.query == Query::Ray || mc.query == Query::BoxCast)) {
        EXPECT_EQ(hit.collider, target->GetComponent<BoxCollider>());
        // The target has a collider but no Rigidbody, so the hit must carry a null body.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
    // Only the two overlap queries fill `found`. Comparing the whole vector also catches a
    // collider reported twice.
    if (got && !found.empty()) {
        EXPECT_EQ(found, (std::vector<Collider*>{target->GetComponent<BoxCollider>()}));
    }
}

namespace {
// Crosses 4 queries with 7 masks into 28 cases. Joining the two names, as in "RayOwnLayerBit",
// keeps each test name unique, which GoogleTest requires.
std::vector<MaskCase> MaskCases() {
    std::vector<MaskCase> cases;
    const std::pair<Query, const char*> queries[] = {{Query::Ray, "Ray"},
                                                     {Query::BoxCast, "BoxCast"},
                                                     {Query::SphereOverlap, "SphereOverlap"},
                                                     {Query::BoxOverlap, "BoxOverlap"}};
    struct M {
        const char* name;
        int layer, mask;
        bool hits;
    };
    // A mask of -1 has every bit set, including bit 31, the sign bit of an int. The layer 31 row
    // therefore fails if a mask is ever treated as a signed quantity to compare with zero.
    const M masks[] = {{"OwnLayerBit", 8, 1 << 8, true},
                       {"OtherLayerBit", 8, 1 << 9, false},
                       {"Everything", 8, -1, true},
                       {"Nothing", 8, 0, false},
                       {"EverythingButItsLayer", 8, ~(1 << 8), false},
                       {"Layer31ByEverything", 31, -1, true},
                       {"Layer0ByDefaultBit", 0, 1, true}};
    for (auto& [q, qn] : queries)
        for (auto& m : masks) cases.push_back({std::string(qn) + m.name, q, m.layer, m.mask, m.hits});
    return cases;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Physics, QueryMask, ::testing::ValuesIn(MaskCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, CastsSkipWhatTheyStartInsideAndSeeWhatLiesBeyond) {
    // The capsule surrounds the origin, where the first two casts begin, so both start inside a
    // solid collider.
    Node* self = Make("Self", {0.f, 0.f, 0.f});
    auto* capsule = self->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.f;
    AddBody(self, false, false);
    Node* wall = Make("Wall", {0.f, 0.f, 3.f});
    // The wall is 0.2 m thick, which puts its near face at z = 2.9.
    AddBox(wall, {4.f, 4.f, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), {0.f, 0.f, 1.f}, 10.f, -1, hit));
    EXPECT_EQ(hit.collider->GetNode(), wall);
    ASSERT_TRUE(
        Physics::BoxCast(glm::vec3(0.f), glm::vec3(0.2f), {0.f, 0.f, 1.f}, glm::quat(1, 0, 0, 0), hit, 10.f));
    EXPECT_EQ(hit.collider->GetNode(), wall);
    // The swept box's front face starts at z = 0.2, so it travels 2.9 - 0.2 = 2.7 before touching
    // the wall.
    EXPECT_NEAR(hit.distance, 2.7f, 0.02f);
    // From outside the capsule a cast does report it, with its body.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}, 10.f, -1, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, self->GetComponent<Rigidbody>());
    // The ray starts at z = -5 and meets the capsule's side at z = -0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);  // Bullet lands on curved shapes within a few millimetres
}

TEST_F(PhysicsTest, ABoxCastSweepsTheBoxAsItIsTurned) {
    // A flat plank 2 m wide (x) and 0.2 m deep, swept along +z toward a thin post.
    const glm::vec3 plank(1.f, 0.1f, 0.1f);
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    // The turn swaps the half extents: the plank now reaches 1 m along z and only 0.1 m along x.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));  // long side along z
    struct Case {
        const char* name;
        float postX;
        glm::quat orientation;
        bool hits;
        float distance;  // to the post's near face at z = 4.9
    };
    // The post is 0.2 m wide, so at postX = 0.8 it covers x = 0.7 to 0.9: within the 1 m reach of
    // the plank lying across, beyond the 0.1 m reach of the turned one. Distances are the near
    // face less the plank's reach along z: 4.9 - 0.1 = 4.8 across, 4.9 - 1 = 3.9 turned.
    const Case cases[] = {{"across, post near its end", 0.8f, none, true, 4.8f},
                          {"turned, post beside it", 0.8f, quarter, false, 0.f},
                          {"across, post ahead", 0.f, none, true, 4.8f},
                          {"turned, post ahead: the long side arrives first", 0.f, quarter, true, 3.9f}};
    Node* post = Make("Post", {0.f, 0.f, 5.f});
    AddBox(post, {0.2f, 2.f, 0.2f});
    for (const Case& c : cases) {
        // All cases run inside one test, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        // The same post is moved for each case with no frame in between, so every cast after the
        // first also relies on queries seeing the move.
        post->SetPosition({c.postX, 0.f, 5.f});
        RaycastHit hit;
        ASSERT_EQ(Physics::BoxCast(glm::vec3(0.f), plank, {0.f, 0.f, 1.f}, c.orientation, hit, 10.f), c.hits);
        // After an expected miss there is no hit to inspect.
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider->GetNode(), post);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        EXPECT_NEAR(hit.point.z, 4.9f, 0.02f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
}

TEST_F(PhysicsTest, TriggersAreLeftOutOfQueriesUnlessAskedFor) {
    Node* zone = Make("Zone", {0.f, 0.f, 5.f});
    AddBox(zone, glm::vec3(2.f), true);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.f), {0.f, 0.f, 1.f}, 10.f, -1, hit));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0.f), {0.f, 0.f, 1.f}, 10.f, -1, hit, true));
    // The sphere lies wholly inside the zone, so an empty result can only come from the trigger
    // being left out.
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 5.f}, 0.5f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 5.f}, 0.5f, -1, true).size(), 1u);
}

TEST_F(PhysicsTest, QueriesSeeTransformsMovedThisFrameAndRaycastAllSortsByDistance) {
    Node* a = Make("A", {0.f, 0.f, 8.f});
    AddBox(a, glm::vec3(1.f));
    Node* b = Make("B", {0.f, 0.f, 20.f});
    AddSphere(b, 0.5f);
    // Lets the world take in B at z = 20, behind A, so that a stale position would show up below.
    Frames(2);
    b->SetPosition({0.f, 0.f, 4.f});  // no frame in between
    // A reach of 30 m would find B at its old place too, so the count alone proves nothing. The
    // order and B's distance of 4 - 0.5 = 3.5 show that the new position was used.
    auto hits = Physics::RaycastAll(glm::vec3(0.f), {0.f, 0.f, 1.f}, 30.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetNode(), b);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->GetNode(), a);
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereNonAllocFillsAtMostTheBuffer) {
    for (int i = 0; i < 3; ++i) AddSphere(Make("S" + std::to_string(i), {float(i), 0.f, 0.f}), 0.4f);
    Collider* one[1] = {nullptr};
    // All three spheres overlap the query, but the result is the number written to the buffer,
    // here 1, not the number that overlap.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(glm::vec3(1.f, 0.f, 0.f), 2.f, one), 1);
    EXPECT_NE(one[0], nullptr);
    Collider* many[8] = {};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(glm::vec3(1.f, 0.f, 0.f), 2.f, many), 3);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(glm::vec3(10.f, 0.f, 0.f), 1.f, many), 0);
}

TEST_F(PhysicsTest, NodeScaleAppliesToShapes) {
    Node* n = Make("Scaled", {0.f, 0.f, 0.f});
    n->SetLocalScale({2.f, 2.f, 2.f});
    AddSphere(n, 0.5f);  // radius 1 in the world
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}, 10.f, -1, hit));
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    // Scaling again between two casts checks that a shape already built is updated: the radius
    // becomes 0.5 * 3 = 1.5 and the distance 5 - 1.5 = 3.5.
    n->SetLocalScale({3.f, 3.f, 3.f});
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}, 10.f, -1, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

struct ShapeCase {
    const char* name;
    int kind;  // 0 box, 1 sphere, 2.. capsule along axis kind-2
    size_t triangles;
};
class WorldTriangles : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WorldTriangles, FaceOutwardAndSitWhereTheShapeIs) {
    const ShapeCase& sc = GetParam();
    Node* n = Make("Shape", {3.f, 1.f, -2.f});
    // A tilt about a diagonal axis makes triangles fail if they ignore the node's rotation.
    n->SetRotation(glm::angleAxis(glm::radians(30.f), glm::normalize(glm::vec3(1, 1, 0))));
    Collider* c = nullptr;
    if (sc.kind == 0) {
        c = AddBox(n, {1.f, 2.f, 3.f});
    } else if (sc.kind == 1) {
        c = AddSphere(n, 0.7f);
    } else {
        auto* cap = n->AddComponent<CapsuleCollider>();
        cap->radius = 0.4f;
        cap->height = 2.f;
        // Kinds 2, 3 and 4 become directions 0, 1 and 2, the x, y and z axes.
        cap->direction = sc.kind - 2;
        c = cap;
    }
    // The offset is in the node's local space, so the node's rotation has to carry it along as
    // well. `centre` below is the same point in world space.
    c->center = {0.f, 0.5f, 0.f};
    std::vector<glm::vec3> vertices{glm::vec3(99.f)};  // existing entries stay untouched
    std::vector<int> indices;
    c->AppendWorldTriangles(vertices, indices);
    ASSERT_EQ(indices.size(), sc.triangles * 3);
    const glm::vec3 centre = n->TransformPoint(c->center);
    for (size_t t = 0; t < indices.size(); t += 3) {
        // Slot 0 holds the entry that was there before. An index of 0 would mean the new indices
        // were not shifted by the vertices already in the list.
        ASSERT_GE(indices[t], 1);
        const glm::vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], d = vertices[indices[t + 2]];
        // The shapes are convex and contain `centre`, so a triangle faces outward exactly when its
        // winding normal points away from that centre.
        const glm::vec3 normal = glm::cross(b - a, d - a);
        EXPECT_GT(glm::dot(normal, (a + b + d) / 3.f - centre), 0.f)
            << "triangle " << t / 3 << " faces inward";
    }
    // Every vertex lies on the collider's surface: a ray from outside toward it hits right there.
    for (size_t i = 1; i < vertices.size(); ++i) {
        // Three times the vertex's distance from the centre is well outside the shape, and still
        // within the 10 m reach: the box's corners, the farthest at about 1.9 m, are about 3.7 m
        // from their ray's start. The direction passed is not of unit length, so the hit point is
        // compared rather than the distance.
        const glm::vec3 out = centre + (vertices[i] - centre) * 3.f;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(out, vertices[i] - out, 10.f, -1, hit));
        EXPECT_LT(glm::distance(hit.point, vertices[i]), 0.02f) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, WorldTriangles,
                         ::testing::Values(ShapeCase{"Box", 0, 12}, ShapeCase{"Sphere", 1, 48},
                                           ShapeCase{"CapsuleX", 2, 64}, ShapeCase{"CapsuleY", 3, 64},
                                           ShapeCase{"CapsuleZ", 4, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ASecondQueryInTheSameFrameSeesWhatChangedAfterTheFirst) {
    Node* a = Make("A", {0.f, 0.f, 5.f});
    BoxCollider* box = AddBox(a, glm::vec3(1.f));
    // The holder has no collider of its own; only its child does. It starts far from the ray so
    // that the first two casts see just the cube.
    Node* holder = Make("Holder", {20.f, 0.f, 0.f});
    AddSphere(Node::Create("Child", holder), 0.5f);
    Frames(2);
    const glm::vec3 forward(0.f, 0.f, 1.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, -1, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    a->SetPosition({0.f, 0.f, 3.f});
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, -1, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f) << "a node moved between two queries";

    // The child's sphere now sits in front of the cube, with its near side at 1.5 - 0.5 = 1.
    holder->SetPosition({0.f, 0.f, 1.5f});
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, -1, hit));
    EXPECT_NEAR(hit.distance, 1.f, 1e-3f) << "a parent moved carries its child's collider";
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 1.5f}, 0.2f).size(), 1u);

    // The mask below leaves out layer 5, so the ray must pass through the child and reach the cube
    // behind it at 2.5.
    holder->GetChild(0)->SetLayer(5);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, ~(1 << 5), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f) << "a layer changed between two queries";

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, ~(1 << 5), hit)) << "a collider disabled";
    box->SetEnabled(true);

    // Hand-edited sizes reach queries from the next frame on, or at once after SyncTransforms.
    box->size = glm::vec3(3.f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, ~(1 << 5), hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // This time there is no SyncTransforms; the frame alone has to pick up the edit.
    box->size = glm::vec3(1.f);
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, ~(1 << 5), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// What changed between two queries of one frame; each query must see the world as it now is.
enum class Change {
    MoveNodeWithoutCollider,
    MoveNodeWithCollider,
    MoveParentOfCollider,
    MoveBodyNode,
    MarkedSizeEdit,
    MarkedTriggerEdit,
    MarkedCentreEdit,
    // The only edit made without MarkChanged, so it is given a frame before the query.
    UnmarkedSizeEditNextFrame,
};
struct ChangeCase {
    const char* name;
    Change change;
    float distance;  // along the ray; negative: no hit
    bool cubeStays;  // the cube still fills its old place (as a solid)
};
class QueryAfterChange : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(QueryAfterChange, SeesTheWorldAsItIs) {
    // A 1 m cube 5 m ahead under a parent, a kinematic body beside the ray, and a bystander.
    Node* parent = Make("Parent", {0.f, 0.f, 5.f});
    Node* target = Node::Create("Target", parent);
    BoxCollider* box = AddBox(target, glm::vec3(1.f));
    Node* body = Make("Body", {3.f, 0.f, 3.f});
    AddSphere(body, 0.5f);
    // Kinematic, so gravity does not move it during the frames before the change.
    AddBody(body, true);
    Node* bystander = Make("Bystander", {0.f, 0.f, 2.f});
    Frames(2);
    const glm::vec3 forward(0.f, 0.f, 1.f);
    RaycastHit hit;
    // Settles the starting state first. Without this query, the one after the change would not be
    // a second look at a world already in use.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), forward, 10.f, -1, hit));
    ASSERT_NEAR(hit.distance, 4.5f, 1e-3f);

    switch (GetParam().change) {
        case Change::MoveNodeWithoutCollider:
            bystander->SetPosition({0.f, 0.f, 1.f});
            break;
        case Change::MoveNodeWithCollider:
            // A world position despite the parent at z = 5: the cube ends at z = 3, its near face
            // at 2.5.
            target->SetPosition({0.f, 0.f, 3.f});
            break;
        case Change::MoveParentOfCollider:
            parent->SetPosition({0.f, 0.f, 2.f});
            break;
        case Change::MoveBodyNode:
            body->SetPosition({0.f, 0.f, 2.f});
            break;
        case Change::MarkedSizeEdit:
            box->size = glm::vec3(3.f);
            box->MarkChanged();
            break;
        case Change::MarkedTriggerEdit:
            box->isTrigger = true;
            box->MarkChanged();
            break;
        case Change::MarkedCentreEdit:
            // The node stays at z = 5 while its shape shifts to z = 3, so the near face is again
            // at 2.5.
            box->center = {0.f, 0.f, -2.f};
            box->MarkChanged();
            break;
        case Change::UnmarkedSizeEditNextFrame:
            box->size = glm::vec3(3.f);
            Frames(1);
            break;
    }
    const float expected = GetParam().distance;
    const bool got = Physics::Raycast(glm::vec3(0.f), forward, 10.f, -1, hit);
    ASSERT_EQ(got, expected >= 0.f);
    if (got) {
        EXPECT_NEAR(hit.distance, expected, 1e-3f);
    }
    // An overlap at the cube's old place agrees with the ray.
    std::vector<Collider*> found;
    // The small sphere fits inside the original cube. The cube grown to 3 m still covers this
    // spot, while one turned into a trigger is skipped by default and counts as gone.
    Physics::OverlapSphere({0.f, 0.f, 5.f}, 0.2f, -1, found);
    EXPECT_EQ(found.size(), GetParam().cubeStays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, QueryAfterChange,
    ::testing::Values(
        ChangeCase{"AfterANodeWithoutAColliderMoved", Change::MoveNodeWithoutCollider, 4.5f, true},
        ChangeCase{"AfterTheCollidersNodeMoved", Change::MoveNodeWithCollider, 2.5f, false},
        ChangeCase{"AfterTheCollidersParentMoved", Change::MoveParentOfCollider, 1.5f, false},
        ChangeCase{"AfterABodysNodeMoved", Change::MoveBodyNode, 1.5f, true},
        ChangeCase{"AfterAMarkedSizeEdit", Change::MarkedSizeEdit, 3.5f, true},
        ChangeCase{"AfterAMarkedTriggerEdit", Change::MarkedTriggerEdit, -1.f, false},
        ChangeCase{"AfterAMarkedCentreEdit", Change::MarkedCentreEdit, 2.5f, false},
        ChangeCase{"AfterAnUnmarkedSizeEditAndAFrame", Change::UnmarkedSizeEditNextFrame, 3.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve spheres overlap the query sphere; eight more sit in the corners of its box, inside the
// broad phase's reach but clear of the sphere itself.
class CappedOverlap : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CappedOverlap, ReturnsExactlyTheCapOfOverlappingCollidersAndNoOther) {
    std::vector<Collider*> inside, outside;
    for (int i = 0; i < 12; ++i) {
        // Steps of about 30 degrees spread the twelve spheres evenly round a circle.
        const float a = float(i) * 0.5236f;
        inside.push_back(AddSphere(Make("In", {1.5f * std::cos(a), 0.f, 1.5f * std::sin(a)}), 0.3f));
    }
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs, so i = 5 gives (2.6, -2.6, 2.6). Each corner
        // is about 4.5 m from the centre; less its own 0.3 m radius, that still clears the 3 m
        // query sphere.
        const glm::vec3 corner((i & 1) ? 2.6f : -2.6f, (i & 2) ? 2.6f : -2.6f, (i & 4) ? 2.6f : -2.6f);
        outside.push_back(AddSphere(Make("Corner", corner), 0.3f));
    }
    Frames(1);
    const int cap = GetParam();
    std::vector<Collider*> buffer(size_t(cap), nullptr);
    const int n = Physics::OverlapSphereNonAlloc(glm::vec3(0.f), 3.f, buffer);
    // The buffer's size is the cap. A corner sphere that took up a slot would leave the count
    // short or show up among the results checked below.
    ASSERT_EQ(n, std::min(cap, 12));
    std::vector<Collider*> got(buffer.begin(), buffer.begin() + n);
    // std::unique only finds neighbouring duplicates, so the pointers are sorted first.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(std::unique(got.begin(), got.end()), got.end()) << "each collider once";
    for (Collider* c : got)
        EXPECT_NE(std::find(inside.begin(), inside.end(), c), inside.end()) << c->GetNode()->Name();
    EXPECT_EQ(Physics::CheckSphere(glm::vec3(0.f), 3.f), true);
    // The ring's spheres rise only to y = 0.3 and the corner ones are far off in x and z, so this
    // spot is empty.
    EXPECT_EQ(Physics::CheckSphere({0.f, 2.6f, 0.f}, 0.1f), false);
}

// Two caps below the twelve overlaps, one equal to them and one with room to spare.
INSTANTIATE_TEST_SUITE_P(Physics, CappedOverlap, ::testing::Values(1, 5, 12, 32));

// Colliders and bodies that leave the world hand their places in its lists to the last ones: an
// edit by hand of those is still seen.
TEST_F(PhysicsTest, UnmarkedEditsAreSeenAfterOthersLeftTheWorld) {
    // Added before the others, and behind the ray's start so that it cannot be what the ray hits.
    Node* first = Make("First", {0.f, 0.f, -5.f});
    AddBox(first, glm::vec3(1.f));
    AddBody(first, true);
    Node* floater = Make("Floater", {5.f, 0.f, 0.f});
    AddSphere(floater, 0.5f);
    Rigidbody* floaterBody = AddBody(floater, false, false);
    Node* target = Make("Target", {0.f, 0.f, 5.f});
    BoxCollider* box = AddBox(target, glm::vec3(1.f));
    Frames(1);
    first->SetActive(false);
    Frames(1);
    // Neither this edit nor the next is marked; the single frame after them has to find both.
    box->size = glm::vec3(3.f);
    floaterBody->useGravity = true;
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.f), {0.f, 0.f, 1.f}, 10.f, -1, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    Seconds(0.5f);
    // The floater began at y = 0 without gravity, so it falls only if the flag edit was noticed.
    EXPECT_LT(floater->Position().y, -0.5f) << "gravity switched on again by hand";
}
