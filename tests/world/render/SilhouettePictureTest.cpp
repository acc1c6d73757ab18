// The player never lost from sight: standing just beyond a Camp tree, as the camera sees it, the
// tree's crown covers the body; the player's silhouette shows through it, and without the
// silhouette the crown's green would be all there is.
#include <string>

#include "platform/render/OccludedSilhouette.h"
#include "world/render/WorldPicture.h"

namespace holdout::testing {
namespace {

class SilhouettePicture : public WorldPicture {
protected:
    /// Of the 9 x 9 pixels round the player's chest, how many are drawn in the silhouette's blue.
    int BluePixelsAtChest() const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint(Position() + Vec3(0.f, 1.15f, 0.f));
        int blue = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const glm::ivec3 c = Pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                if (c.b > c.r + 40 && c.b > c.g + 10) ++blue;
            }
        return blue;
    }
};

TEST_F(SilhouettePicture, ThePlayersSilhouetteShowsWhenATreeStandsBetweenItAndTheCamera) {
    RenderOffscreen();
    Start("Camp");
    if (!GetGame().GetRenderer()) GTEST_SKIP() << "no offscreen context on this machine";
    auto* silhouette = Player()->GetComponent<OccludedSilhouette>();
    ASSERT_NE(silhouette, nullptr);
    // Just north of Tree07: the camera looks north from behind and above, through the crown.
    Node* tree = Find("Tree07");
    ASSERT_NE(tree, nullptr);
    Place(tree->Position() + Vec3(0.f, 0.f, 0.8f));
    RunFor(1.f);

    silhouette->SetEnabled(false);
    TakePicture("tree-hides-player.png");
    if (HasFatalFailure()) return;
    EXPECT_LT(BluePixelsAtChest(), 10) << "the crown covers the player's chest";

    silhouette->SetEnabled(true);
    TakePicture("player-silhouette-through-tree.png");
    if (HasFatalFailure()) return;
    ExpectNotBlank();
    EXPECT_GT(BluePixelsAtChest(), 60) << "the silhouette shows through the crown";
}

}  // namespace
}  // namespace holdout::testing
