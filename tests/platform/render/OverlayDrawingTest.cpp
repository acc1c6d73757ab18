// Text, sprites, lines, particles, lightning, decals and the screen pass: what ends up on screen and where.
#include "RenderTestSupport.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"

using namespace holdout;
using namespace holdout::testing;

namespace {
// Pixels of `inkColor` (within tolerance) inside a screen rectangle.
int CountInk(const RenderTest& t, const std::function<glm::vec4(int, int)>& pixel, glm::vec2 lo, glm::vec2 hi,
             const glm::vec4& ink) {
    (void)t;
    // Both corners are cut to whole pixels and counted inclusively; if `hi` lies below `lo` on
    // either axis, nothing is visited and the result is 0. The tolerance of 0.25 lets softened
    // glyph edges count: against white ink, a pixel passes when each colour channel is above 0.75.
    int n = 0;
    for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x)
            if (Near(pixel(x, y), ink, 0.25f)) ++n;
    return n;
}
}  // namespace

TEST_F(RenderTest, ATextLabelPutsInkInsideItsRectAndNoneOutside) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    auto* label = AddNode("Label")->AddComponent<TextLabel3D>();
    label->text = "+12";
    label->size = 1.5f;
    label->color = glm::vec4(1, 1, 1, 1);
    Step();
    glm::vec4 r = label->LocalRect();
    // LocalRect is read as x, y, width, height. The label's node stands at the origin, so its
    // local corners can be projected as world points.
    glm::vec3 a = cam->WorldToScreenPoint({r.x, r.y, 0}),
              b = cam->WorldToScreenPoint({r.x + r.z, r.y + r.w, 0});
    // Sorting the projected corners guarantees lo <= hi on both axes. With swapped corners
    // CountInk would loop over nothing and the zero-ink checks would pass without testing
    // anything.
    glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(b)), hi = glm::max(glm::vec2(a), glm::vec2(b));
    auto px = [this](int x, int y) { return Pixel(x, y); };
    int inside = CountInk(*this, px, lo, hi, glm::vec4(1));
    float area = (hi.x - lo.x) * (hi.y - lo.y);
    // Ink between a tenth and nine tenths of the area rules out both a blank label and a solid
    // block drawn in place of glyphs.
    EXPECT_GT(inside, area * 0.1f);
    EXPECT_LT(inside, area * 0.9f);
    // Bands just outside the rect stay dark.
    EXPECT_EQ(CountInk(*this, px, {lo.x, hi.y + 4}, {hi.x, hi.y + 30}, glm::vec4(1)), 0);
    // The gap of 4 pixels keeps the rounding of the projected edge out of the band that must be
    // dark.
    EXPECT_EQ(CountInk(*this, px, {hi.x + 4, lo.y}, {hi.x + 30, hi.y}, glm::vec4(1)), 0);
    // The text reads left to right: "+" sits on the left half of the rect.
    int leftInk = CountInk(*this, px, lo, {(lo.x + hi.x) * 0.5f - 1, hi.y}, glm::vec4(1));
    EXPECT_GT(leftInk, 0);
    // `lo` and `hi` still describe the rect of the old text, so the count after the next Step
    // shows that the earlier glyphs are gone.
    label->text = "";
    Step();
    EXPECT_EQ(CountInk(*this, px, lo, hi, glm::vec4(1)), 0);
}

TEST_F(RenderTest, ScreenTrianglesLandOnThePixelsTheyNameCountedFromTheBottomLeft) {
    AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    // The renderer is handed the address of this local, which dies before TearDown resets the
    // renderer, so the list has to be removed again before the test ends.
    TriangleDrawList list;
    auto image = std::make_shared<ImageData>();
    image->width = 2;
    image->height = 2;
    // Top row red, bottom row green: uv (0, 0) is the image's top-left.
    image->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    image->version = 1;
    // The v coordinate falls from 1 at y = 20 to 0 at y = 220, which keeps the image upright.
    // Pixel y = 40 gets v of about 0.9, in the green bottom row, and y = 200 gets about 0.1, in
    // the red top row.
    list.AddRect({10, 20}, {110, 220}, {0, 1}, {1, 0}, {255, 255, 255, 255}, image);
    renderer->AddTriangleList(&list);
    Step();
    EXPECT_TRUE(Greenish(Pixel(60, 40))) << glm::to_string(Pixel(60, 40));
    EXPECT_TRUE(Reddish(Pixel(60, 200))) << glm::to_string(Pixel(60, 200));
    // Both probes lie outside the rectangle: y = 240 is 20 pixels above its top edge and x = 5 is
    // 5 pixels left of its left edge.
    EXPECT_TRUE(Near(Pixel(60, 240), glm::vec4(0, 0, 0, 1)));
    EXPECT_TRUE(Near(Pixel(5, 40), glm::vec4(0, 0, 0, 1)));
    // A new version of the image is uploaded again.
    image->rgba = std::vector<uint8_t>(16, 255);
    image->version = 2;
    Step();
    EXPECT_TRUE(Near(Pixel(60, 40), glm::vec4(1)));
    renderer->RemoveTriangleList(&list);
    Step();
    EXPECT_TRUE(Near(Pixel(60, 40), glm::vec4(0, 0, 0, 1)));
}

TEST_F(RenderTest, SpritesAndLinesShowTheirColoursWhereTheyAre) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    auto dot = std::shared_ptr<const ImageData>(Images::Get("builtin:white"));
    auto sprite = Sprite::FromImage(dot);
    auto* sr = AddNode("Sprite", {-2, 1, 0})->AddComponent<SpriteRenderer>();
    // The component takes only the bare pointer; the local `sprite` keeps ownership and must
    // outlive the Step that draws it.
    sr->sprite = sprite.get();
    sr->size = glm::vec2(1.f);
    sr->color = glm::vec4(1, 0, 0, 1);
    auto* line = AddNode("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, -2, 0}, {3, -2, 0}});
    line->SetWidth(0.5f);
    line->SetColor(glm::vec4(0, 1, 0, 1));
    Step();
    EXPECT_TRUE(Reddish(PixelAt(cam->WorldToScreenPoint({-2, 1, 0}))));
    EXPECT_TRUE(Greenish(PixelAt(cam->WorldToScreenPoint({1.5f, -2, 0}))));
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint({1.5f, -1.5f, 0})), glm::vec4(0, 0, 0, 1)));
}

TEST_F(RenderTest, ADecalProjectsItsRingOntoTheGroundBelow) {
    Camera* cam = AddCamera({0, 12, -6}, {0, 0, 0}, {0, 0, 0, 1});
    auto* ground = AddNode("Ground")->AddComponent<MeshRenderer>();
    PrimitiveShape plane;
    plane.kind = PrimitiveKind::Plane;
    plane.size = glm::vec3(20, 0, 20);
    ground->SetShape(plane);
    // An unlit material shows its own colour whatever the lighting, so bare ground can be compared
    // with exactly 0.3 grey.
    ground->SetSharedMaterial(OwnMaterial(ShaderKind::Unlit, {0.3f, 0.3f, 0.3f, 1}));
    Node* p = AddNode("Projector", {0, 3, 0});
    p->SetEulerAngles({90, 0, 0});  // looking down
    auto* decal = p->AddComponent<DecalProjector>();
    // With a size of 2 the ring's band falls near 0.87 * 2 = 1.74 from the centre, which is why
    // the probe sits at x = 1.75.
    decal->orthographicSize = 2.f;
    decal->color = glm::vec4(1, 0, 0, 1);
    decal->texture = "builtin:ring";
    Step();
    // The ring's band lies at about 0.87 of the size from the centre; the centre stays bare.
    glm::vec4 band = PixelAt(cam->WorldToScreenPoint({1.75f, 0, 0}));
    glm::vec4 centre = PixelAt(cam->WorldToScreenPoint({0, 0, 0}));
    EXPECT_TRUE(Reddish(band)) << glm::to_string(band);
    EXPECT_TRUE(Near(centre, glm::vec4(0.3f, 0.3f, 0.3f, 1))) << glm::to_string(centre);
    // At a size of 0.5 the band shrinks to about 0.44 from the centre, so the old probe point must
    // return to plain ground.
    decal->orthographicSize = 0.5f;
    Step();
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint({1.75f, 0, 0})), glm::vec4(0.3f, 0.3f, 0.3f, 1)));
}

TEST_F(RenderTest, ParticlesShowAsDotsWhereTheSimulationPutsThem) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    Node* dust = AddNode("Dust", {1.5f, 1, 0});
    auto* ps = dust->AddComponent<ParticleSystem>();
    // No automatic start and an emission rate of 0 leave Emit as the only source of particles.
    // Zero speed and a zero radius then hold them at the node's position, so one pixel is enough
    // to find them.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = ParticleRange(0.f);
    ps->main.startSize = ParticleRange(1.f);
    ps->main.startLifetime = ParticleRange(10.f);
    ps->main.startColor = glm::vec4(1, 0, 0, 1);
    ps->emission.rateOverTime = 0.f;
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.f;
    dust->AddComponent<ParticleRenderer>()->texture = "builtin:circle";
    const glm::vec3 at = cam->WorldToScreenPoint({1.5f, 1, 0}),
                    away = cam->WorldToScreenPoint({-1.5f, -1, 0});
    // This first frame is drawn before anything is emitted, so the red seen later can only come
    // from Emit.
    Step();
    EXPECT_TRUE(Near(PixelAt(at), glm::vec4(0, 0, 0, 1)));
    ps->Emit(3);
    Step();
    EXPECT_TRUE(Reddish(PixelAt(at))) << glm::to_string(PixelAt(at));
    EXPECT_TRUE(Near(PixelAt(away), glm::vec4(0, 0, 0, 1)));
    // Moving the node carries particles simulated in its space along.
    dust->SetPosition({-1.5f, -1, 0});
    Step();
    EXPECT_TRUE(Reddish(PixelAt(away)));
    EXPECT_TRUE(Near(PixelAt(at), glm::vec4(0, 0, 0, 1)));
    // The particles have lived only a few frames of their 10 seconds, so a dark pixel after this
    // shows that Stop(true) removes live particles as well as ending emission.
    ps->Stop(true);
    Step();
    EXPECT_TRUE(Near(PixelAt(away), glm::vec4(0, 0, 0, 1)));
}

TEST_F(RenderTest, ALightningBoltLightsTheWayBetweenItsEndsForItsDurationOnly) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    auto* bolt = AddNode("Bolt", {-3, 0, 0})->AddComponent<LightningBolt>();
    bolt->endPosition = glm::vec3(3, 0, 0);
    bolt->duration = 0.2f;
    bolt->width = 0.15f;
    auto px = [this](int x, int y) { return Pixel(x, y); };
    // The first band covers y from -1.2 to 1.2 around the straight path and stops half a unit
    // short of each end; the second lies higher, where the jagged line must not stray.
    const glm::vec3 a = cam->WorldToScreenPoint({-2.5f, -1.2f, 0}),
                    b = cam->WorldToScreenPoint({2.5f, 1.2f, 0});
    const glm::vec3 c = cam->WorldToScreenPoint({-2.5f, 2.5f, 0}),
                    d = cam->WorldToScreenPoint({2.5f, 4.f, 0});
    // Counts by brightness and not by hue, since the test sets no bolt colour: any pixel whose RGB
    // length exceeds 0.3 stands out from the black background. The first argument must be the
    // lower left corner.
    auto lit = [&](glm::vec3 lo, glm::vec3 hi) {
        int n = 0;
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x)
                if (glm::length(glm::vec3(px(x, y))) > 0.3f) ++n;
        return n;
    };
    Step();
    EXPECT_EQ(lit(a, b), 0);
    bolt->Trigger();
    Step();
    // The jagged line lights more pixels than the band between the ends is wide; nothing far above.
    int columns = static_cast<int>(b.x - a.x) + 1;
    EXPECT_GT(lit(a, b), columns);
    EXPECT_EQ(lit(c, d), 0);
    // Fifteen frames of 1/60 s add 0.25 s, which outlasts the duration of 0.2 s.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_EQ(lit(a, b), 0);
}
