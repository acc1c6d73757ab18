// The shield round the shipped shelter: a zombie that comes for the player standing inside the
// circle dies where it touches it, and the bolt strikes that very spot.
#include <vector>

#include "core/ZombieTouchedShieldEvent.h"
#include "platform/math/MathUtil.h"
#include "platform/render/LightningBolt.h"
#include "support/GameWorld.h"
#include "world/ShelterCircle.h"
#include "zombies/Zombie.h"

namespace holdout::testing {
namespace {

class ShelterShieldTest : public GameWorld {};

TEST_F(ShelterShieldTest, AZombieComingForThePlayerDiesAtTheCircleAndTheBoltStrikesWhereItTouched) {
    Start("Camp");
    // Inside the circle but off the porch, where the player can still be attacked.
    Place(Vec3(2.5f, 0.f, -2.5f));
    // Its gun sight off, the player lets the zombie come: only the shield stops it.
    Find("Player/GunSight")->SetActive(false);
    RunFor(0.3f);
    const Vec3 centre = Find("Shelter")->Position();
    ASSERT_FLOAT_EQ(Get<ShelterCircle>("Shelter/Circle")->Radius(), 6.f);

    std::vector<Vec3> touches;
    ZombieTouchedShieldEvent::Register([&](Vec3 p) { touches.push_back(p); });
    Zombie* z = Zombie::Create(TemplateRef<Zombie>(Assets().GetTemplate("zombies/Zombie")), nullptr,
                               centre + Vec3(0.f, 0.f, -9.5f));
    ASSERT_NE(z, nullptr);
    const Ref<Zombie> zombie(z);
    bool struck = false;
    auto* bolt = Get<LightningBolt>("Shelter/ShieldBolt");
    ASSERT_TRUE(RunUntil(
        [&] {
            struck |= bolt->IsActive();
            return !touches.empty();
        },
        20.f))
        << "the zombie never reached the circle: at " << z->GetNode()->Position().x << ","
        << z->GetNode()->Position().z;
    Step();
    struck |= bolt->IsActive();
    EXPECT_TRUE(struck);
    const Vec3 at = touches[0];
    const float fromCentre =
        std::sqrt((at.x - centre.x) * (at.x - centre.x) + (at.z - centre.z) * (at.z - centre.z));
    EXPECT_NEAR(fromCentre, 6.f, 0.8f) << "it dies at the circle's edge";
    EXPECT_LT(math::Distance(Find("Shelter/ShieldBolt/End")->Position(), at), 1e-3f);
    EXPECT_GE(bolt->duration, 0.15f);
    EXPECT_LE(bolt->duration, 0.4f);
    RunFor(0.5f);
    EXPECT_FALSE(zombie && zombie->IsAlive) << "gone, or at least dead";
}

}  // namespace
}  // namespace holdout::testing
