// Procedural shapes, materials and text layout: the CPU side every run has, headless or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Images.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Primitives.h"
#include "support/TestFolder.h"

using namespace holdout;

TEST(Primitives, EveryFaceTurnsOutwardAndClockwiseFromOutside) {
    // Culling drops faces whose winding disagrees with their normal, so a flipped face would vanish.
    PrimitiveShape ring;
    ring.kind = PrimitiveKind::Ring;
    ring.innerRadius = 0.5f;
    ring.radius = 1.f;
    for (PrimitiveKind kind :
         {PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Cone, PrimitiveKind::Sphere,
          PrimitiveKind::Capsule, PrimitiveKind::Plane, PrimitiveKind::Ring, PrimitiveKind::Quad}) {
        // Only the ring needs radii of its own; the other kinds are built with the default
        // measurements.
        PrimitiveShape s = kind == PrimitiveKind::Ring ? ring : PrimitiveShape{};
        s.kind = kind;
        MeshPtr mesh = BuildPrimitive(s);
        ASSERT_GT(mesh->TriangleCount(), 0u) << PrimitiveKindName(kind);
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
            // The cross product ties winding to direction: a = (0, 0, 0), b = (0, 1, 0), c = (1,
            // 0, 0) runs clockwise as seen from -z and gives (0, 0, -1), toward that viewer. The
            // strict comparison also rejects triangles without area.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(face, a.normal), 0.f) << PrimitiveKindName(kind) << " triangle " << t / 3;
            glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
            // For solids around the origin, a triangle's centroid itself points outward. Flat
            // shapes have no such inside, so their facing is given outright: up for plane and
            // ring, -z for the quad.
            glm::vec3 outward = kind == PrimitiveKind::Plane || kind == PrimitiveKind::Ring
                                    ? glm::vec3(0, 1, 0)
                                : kind == PrimitiveKind::Quad ? glm::vec3(0, 0, -1)
                                                              : centroid;
            EXPECT_GT(glm::dot(a.normal, outward), 0.f) << PrimitiveKindName(kind) << " triangle " << t / 3;
        }
    }
}

TEST(Primitives, EqualShapesShareOneMeshSoTheyBatch) {
    PrimitiveShape a, b;
    a.size = b.size = glm::vec3(1, 2, 1);
    // This compares the mesh handles and not their vertices, so equality means one shared mesh and
    // not two that look alike.
    EXPECT_EQ(SharedPrimitive(a), SharedPrimitive(b));
    b.size.y = 3;
    EXPECT_NE(SharedPrimitive(a), SharedPrimitive(b));
    EXPECT_NEAR(SharedPrimitive(b)->GetBounds().Size().y, 3.f, 1e-5f);
}

TEST(Materials, CopiesBatchWithTheOriginalUntilAPropertyOtherThanColorChanges) {
    auto m = Material::Create(ShaderKind::Lit, glm::vec4(1, 0, 0, 1));
    m->SetFloat("_Glossiness", 0.3f);
    auto copy = m->Clone();
    EXPECT_EQ(copy->BatchKey(), m->BatchKey());
    // Colour stays out of the key because it travels per instance; a texture offset does not, so
    // the change after this one must split the batch.
    copy->SetColor(glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(copy->BatchKey(), m->BatchKey());
    copy->SetTextureOffset("_MainTex", glm::vec2(0.5f, 0.f));
    EXPECT_NE(copy->BatchKey(), m->BatchKey());
    // The offset set on the copy must not reach the material it was cloned from.
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), glm::vec2(0.f));
    copy->SetShader(ShaderKind::Unlit);
    EXPECT_NE(copy->BatchKey(), m->Clone()->BatchKey());
}

TEST(Materials, GlowLineLoadsByNameWithItsProperties) {
    // The asset root outlives the test, so it is set back at the end to keep later tests from
    // looking in this folder.
    Images::SetAssetRoot(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
    Material* glow = Material::Find("GlowLine");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Shader(), ShaderKind::Glow);
    EXPECT_EQ(glow->GetVector("_ScreenBound"), glm::vec4(0.f));
    EXPECT_EQ(glow->GetTextureOffset("_GlowTex"), glm::vec2(1.f, -1.f));
    // The bare name and the path with its folder must both find the material.
    EXPECT_EQ(Material::Find("materials/GlowLine")->Shader(), ShaderKind::Glow);
    Images::SetAssetRoot("");
}

TEST(Materials, ABrokenFileNamesTheFileAndTheProperty) {
    namespace fs = std::filesystem;
    const fs::path root = holdout::testing::TestFolderPath("Materials.ABrokenFileNamesTheFileAndTheProperty");
    fs::create_directories(root / "data/materials");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Find reads it. The fault planted in it is a boolean where a colour belongs.
    std::ofstream(root / "data/materials/Broken.json")
        << R"({ "type": "Material", "shader": "lit", "properties": { "_Color": true } })";
    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`, so it must be taken out before the test
    // returns.
    Log::SetSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    Log::SetEcho(false);
    Images::SetAssetRoot(root.string());
    // Done both before and after the lookup, so that materials loaded by other tests do not affect
    // this one, nor this one theirs.
    Material::ForgetLoaded();
    EXPECT_EQ(Material::Find("Broken"), nullptr);
    Images::SetAssetRoot("");
    Material::ForgetLoaded();
    Log::SetSink(nullptr);
    Log::SetEcho(true);
    // Exactly one message is expected, and the fatal check also guards the `lines[0]` accesses
    // that follow.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("/properties/_Color"), std::string::npos) << lines[0];
    fs::remove_all(root);
}

TEST(Materials, PropertyBlockColourLeavesTheBatchKeyAlone) {
    MaterialPropertyBlock a, b;
    a.SetColor("_Color", glm::vec4(1, 0, 0, 1));
    // One block has a colour and the other is empty, yet the hashes must agree; any difference
    // would split tinted objects into separate batches.
    EXPECT_EQ(a.HashWithoutColor(), b.HashWithoutColor());
    b.SetFloat("_Cutoff", 0.5f);
    EXPECT_NE(a.HashWithoutColor(), b.HashWithoutColor());
}

TEST(FontAtlas, LinesLayOutAroundTheNodeAsAligned) {
    FontAtlas& font = FontAtlas::Default();
    ASSERT_TRUE(font.Loaded());
    std::vector<GlyphQuad> quads;
    // The returned rect is x, y, width and height relative to the node. Centred text therefore
    // starts at minus half its width and minus half its height.
    glm::vec4 centred = font.Layout("3 / 20", 1.f, TextAlignment::Center, TextAnchor::Middle, quads);
    EXPECT_EQ(quads.size(), 4u);  // the spaces have no ink
    EXPECT_NEAR(centred.x, -centred.z * 0.5f, 1e-4f);
    EXPECT_NEAR(centred.y, -centred.w * 0.5f, 1e-4f);
    glm::vec4 left = font.Layout("3 / 20", 1.f, TextAlignment::Left, TextAnchor::Bottom, quads);
    EXPECT_NEAR(left.x, 0.f, 1e-5f);
    EXPECT_NEAR(left.y, 0.f, 1e-5f);
    for (const GlyphQuad& q : quads) {
        // Glyphs may overhang the measured rect slightly, hence the slack of 0.1 on both sides.
        EXPECT_GE(q.min.x, -0.1f);
        EXPECT_LE(q.max.x, left.z + 0.1f);
    }
    glm::vec4 two = font.Layout("+3\n-12", 1.f, TextAlignment::Right, TextAnchor::Top, quads);
    // Right alignment puts the right edge, x plus width, on the node.
    EXPECT_NEAR(two.x + two.z, 0.f, 1e-4f);
    // Two lines at size 1 should stand about 2 high, so a height above 1.9 shows that the line
    // break took effect.
    EXPECT_GT(two.w, 1.9f);
}
