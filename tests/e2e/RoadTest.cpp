// The road from a tree to a plank in the Camp, played through the scripted pointer only: harvest a
// tree, carry the wood to factory 1, take the planks, and find them carried after a restart.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "combat/Damagable.h"
#include "core/PlayerProvider.h"
#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "inventory/PlayerInventory.h"
#include "inventory/StackLayout.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace holdout::testing {
namespace {

class RoadTest : public GameHarness {
protected:
    /// The factory has its worker; the survivor that brings it comes with a later part of the world.
    void StartCamp() {
        Start("Camp", [](Game&) { Prefs::SetBool("Factory_WoodToPlank_Worker1", true); });
    }
    PlayerController* Player() {
        return Assets().Get<PlayerProvider>("player/PlayerProvider")->GetPlayerController();
    }
    PlayerInventory* Inventory() { return Player()->GetComponent<PlayerInventory>(); }
    int Carried(const std::string& id) { return Inventory()->GetItemAmount(id); }
    Vec3 Position() { return Player()->GetNode()->Position(); }
    Node* Child(const std::string& root, const std::string& path) {
        Node* r = FindNode(root);
        return r ? r->Find(path) : nullptr;
    }
    /// The number an on-screen text shows, or -1.
    int Shown(Node* hud, const std::string& name) {
        Node* n = nullptr;
        std::function<void(Node&)> find = [&](Node& at) {
            if (!n && at.Name() == name && at.GetComponent<Text>()) n = &at;
            for (const auto& c : at.Children()) find(*c);
        };
        find(*hud);
        return n ? std::atoi(n->GetComponent<Text>()->GetText().c_str()) : -1;
    }

    /// Steers with the joystick until the player stands within `within` of `target`: the finger
    /// stays down and points from the press toward the target (the camera looks along +z, so up
    /// the screen is +z and right is +x).
    bool WalkTo(const Vec3& target, float within = 0.4f, float timeout = 30.f) {
        const glm::vec2 press{270.f, 320.f};
        bool down = false;
        for (float t = 0.f; t < timeout; t += kFrame) {
            Vec3 d = target - Position();
            float distance = std::hypot(d.x, d.z);
            if (distance <= within) break;
            if (!down) {
                Pointer().Press(press);
                down = true;
            }
            Pointer().MoveTo(press + glm::vec2(d.x, d.z) / distance * 90.f);
            Step();
        }
        if (down) Pointer().Release();
        Step();
        Vec3 d = target - Position();
        return std::hypot(d.x, d.z) <= within + 0.8f;
    }
};

TEST_F(RoadTest, FromATreeToAPlankThroughTheJoystickAlone) {
    StartCamp();
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Inventory(), nullptr);
    Node* hud = FindNode("Hud");
    ASSERT_NE(hud, nullptr);

    // To the tree: the player harvests it by standing near; every rewarded swing credits wood at
    // once and the on-screen bar and counter follow.
    auto* tree = FindNode("Tree04")->GetComponent<Damagable>();
    ASSERT_NE(tree, nullptr);
    Vec3 treeAt = tree->GetNode()->Position();
    ASSERT_TRUE(WalkTo(treeAt + Vec3(1.2f, 0.f, -1.2f), 0.4f))
        << "at " << Position().x << "," << Position().y << "," << Position().z << " tree " << treeAt.x << ","
        << treeAt.z;
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") > 0; }, 5.f)) << "the first swing pays a log";
    EXPECT_LT(tree->CurrentHP(), tree->MaxHP());
    ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable(); }, 15.f)) << "the tree falls at zero hit points";
    const int wood = Carried("Wood");
    EXPECT_EQ(wood, 6);
    RunFor(1.f);
    EXPECT_EQ(Shown(hud, "Value"), wood) << "the inventory bar shows the wood";

    // It grows back after its revive time.
    EXPECT_TRUE(RunUntil([&] { return tree->IsDamagable(); }, 14.f));

    // To factory 1's fill station: after the ring fills, wood leaves one every 0.25 s.
    Node* fill = Child("Factory1", "FillStation");
    ASSERT_NE(fill, nullptr);
    ASSERT_TRUE(WalkTo(fill->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") < wood; }, 3.f)) << "the fill station takes wood";
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") == 0; }, 4.f));

    // Planks come out onto the product grid after the processing time.
    auto* products = Child("Factory1", "ProductsGrid")->GetComponent<StackLayoutHandler>();
    ASSERT_NE(products, nullptr);
    ASSERT_TRUE(RunUntil([&] { return products->StackObjects().size() >= 3; }, 20.f));

    // On the product station the player takes them one at a time, each flying back.
    Node* take = Child("Factory1", "ProductStation");
    ASSERT_TRUE(WalkTo(take->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Carried("WoodPlank") >= 3; }, 6.f));
    RunFor(1.f);
    const int planks = Carried("WoodPlank");

    // Walk off, quit and come back: the same things are carried.
    WalkTo(Vec3(0.f, 0.f, -5.f), 0.5f);
    const int woodLeft = Carried("Wood");
    Restart([](Game&) { Prefs::SetBool("Factory_WoodToPlank_Worker1", true); });
    ASSERT_NE(Inventory(), nullptr);
    EXPECT_EQ(Carried("WoodPlank"), planks);
    EXPECT_EQ(Carried("Wood"), woodLeft);
}

// The game is killed (no shutdown, no checkpoint) right after the harvest; what was credited is
// there when it starts again.
TEST_F(RoadTest, WoodHarvestedBeforeACrashIsCarriedAfterIt) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::filesystem::path count = TestFolder() / "carried-at-crash";
    EXPECT_EXIT(
        {
            StartCamp();
            auto* tree = FindNode("Tree04")->GetComponent<Damagable>();
            WalkTo(tree->GetNode()->Position() + Vec3(1.2f, 0.f, -1.2f), 0.4f);
            RunUntil([&] { return Carried("Wood") >= 3; }, 10.f);
            std::FILE* f = std::fopen(count.c_str(), "w");
            std::fprintf(f, "%d", Carried("Wood"));
            std::fclose(f);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::FILE* f = std::fopen(count.c_str(), "r");
    ASSERT_NE(f, nullptr) << "the crashed run wrote what it carried";
    int carried = -1;
    ASSERT_EQ(std::fscanf(f, "%d", &carried), 1);
    std::fclose(f);
    ASSERT_GE(carried, 3);
    StartCamp();
    EXPECT_EQ(Carried("Wood"), carried);
}

TEST_F(RoadTest, TheScreenShowsThePlanksPiledOnTheProductGrid) {
    RenderOffscreen();
    StartCamp();
    Renderer* renderer = GetGame().GetRenderer();
    if (!renderer) GTEST_SKIP() << "no offscreen context on this machine";
    auto* tree = FindNode("Tree04")->GetComponent<Damagable>();
    ASSERT_TRUE(WalkTo(tree->GetNode()->Position() + Vec3(1.2f, 0.f, -1.2f), 0.4f));
    ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable(); }, 15.f));
    ASSERT_TRUE(WalkTo(Child("Factory1", "FillStation")->Position(), 0.3f));
    auto* products = Child("Factory1", "ProductsGrid")->GetComponent<StackLayoutHandler>();
    ASSERT_TRUE(RunUntil([&] { return products->StackObjects().size() >= 2; }, 20.f));
    // Step back in front of the factory, between its two stations, to look at the pile.
    ASSERT_TRUE(WalkTo(FindNode("Factory1")->Position() + Vec3(0.f, 0.f, -4.5f), 0.4f));
    RunFor(1.f);

    // Plank-coloured pixels around where the camera projects the pile.
    Vec3 pile = products->GetNode()->Position();
    Vec3 screen = Camera::Main()->WorldToScreenPoint(pile);
    ASSERT_GT(screen.z, 0.f);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->Device().ReadPixels(rgba));
    const int w = renderer->Device().Width(), h = renderer->Device().Height();
    int planky = 0;
    for (int y = std::max(0, int(screen.y) - 60); y < std::min(h, int(screen.y) + 60); ++y)
        for (int x = std::max(0, int(screen.x) - 60); x < std::min(w, int(screen.x) + 60); ++x) {
            const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // Warm light wood: red well above blue, green between.
            if (p[0] > 150 && p[0] > p[2] + 60 && p[1] > p[2] + 20 && p[1] < p[0]) ++planky;
        }
    if (const char* dir = std::getenv("HOLDOUT_PICTURE_DIR"))
        renderer->Screenshot(std::string(dir) + "/road-planks.png");
    EXPECT_GT(planky, 40) << "planks show on the product grid at " << screen.x << "," << screen.y;
}

}  // namespace
}  // namespace holdout::testing
