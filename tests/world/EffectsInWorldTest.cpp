// The small effects where the shipped Camp places them: the Woodlot's pad glows while it waits and
// pulses while paid, cash the player collects rises as one summed label, and cash paid into the
// lamp's pad arcs into it as bills.
#include <algorithm>
#include <string>
#include <vector>

#include "feedback/CollectedAnimObject.h"
#include "feedback/GlowLine.h"
#include "feedback/SplashSolo.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

class EffectsInWorld : public GameWorld {
protected:
    template <class T>
    std::vector<T*> Active() const {
        std::vector<T*> all;
        for (const auto& root : ActiveScene().Roots()) root->GetComponentsInChildren<T>(all);
        return all;
    }
};

TEST_F(EffectsInWorld, TheWoodlotsPadGlowsWhileItWaitsAndPulsesWhilePaid) {
    Start("Camp");
    auto* glow = Get<GlowLine>("Woodlot/UnlockArea/Objects/CashArea/Pad");
    auto* inner = Get<MeshRenderer>("Woodlot/UnlockArea/Objects/CashArea/Pad/Inner");
    ASSERT_TRUE(glow && glow->Glowmat && inner);
    // Offered from the start: a sweep crosses the pad's part of the screen.
    EXPECT_TRUE(RunUntil(
        [&] {
            const glm::vec4 b = glow->Glowmat->GetVector("_ScreenBound");
            return b.y > b.x && b.w > b.z;
        },
        5.f));

    const glm::vec4 resting = inner->PropertyBlock().GetColor("_Color");
    Give("Wood", 5);
    Place(Find("Woodlot/UnlockArea")->Position());
    float brightest = 0.f;
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec4 c = inner->PropertyBlock().GetColor("_Color");
            brightest = std::max(brightest, c.b - resting.b);
            return Carried("Wood") == 0;
        },
        8.f));
    EXPECT_GT(brightest, 0.2f) << "the pad lights up while it is paid";
}

TEST_F(EffectsInWorld, CashCollectedInQuickSuccessionRisesAsOneLabelOverThePlayer) {
    Start("Camp");
    RunFor(0.2f);
    for (int i = 0; i < 3; ++i) {
        Give("Cash", 5);
        Step(3);
    }
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (CollectedAnimObject* label : Active<CollectedAnimObject>())
                if (label->text) shown.push_back(label->text->Text());
            return !shown.empty();
        },
        1.f));
    EXPECT_EQ(shown, (std::vector<std::string>{"+ 15$"}));
    const Vec3 at = Active<CollectedAnimObject>().front()->GetNode()->Position();
    EXPECT_GT(at.y, Position().y + 1.5f) << "over the player's head";
}

TEST_F(EffectsInWorld, CashPaidIntoTheLampsPadArcsIntoItAsBills) {
    Start("Camp");
    Give("Cash", 10);
    Place(Find("CampLamp/UnlockArea")->Position());
    size_t most = 0;
    RunUntil(
        [&] {
            most = std::max(most, Active<SplashSolo>().size());
            return Carried("Cash") == 0 && most > 0;
        },
        6.f);
    EXPECT_GT(most, 0u) << "bills arc into the pad";
    EXPECT_EQ(Carried("Cash"), 0);
}

}  // namespace
}  // namespace holdout::testing
