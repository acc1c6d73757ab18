// A factory behind its own unlock area: closed until the area is paid, then announced once with
// a camera shot of the factory and its presentation stored as shown; a later start stays quiet.
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "core/FactoryUnlockEvent.h"
#include "economy/Factory_WoodToPlank.h"
#include "world/UnlockWorld.h"
#include "world/Unlocker_Factory.h"

namespace holdout::testing {
namespace {

// Plays one factory through its whole unlock, from a closed start through payment to a second
// start. The scene text places the factory on one side of the player and its paid area on the
// other, and names the area's unlocker in the factory's overrides. The test hooks the announcement
// and the camera before it hands over the wood, then waits in turn for the unlock, the
// announcement and the shot. The restart then reads back what the first run stored, so the second
// half depends on the first having paid in full.
class FactoryUnlockTest : public UnlockWorld {
protected:
    // Must match the position of FactoryArea in the scene text, [-6, 0, 4]; the player is put here
    // to stand inside its trigger box.
    static constexpr Vec3 kPad{-6.f, 0.f, 4.f};

    /// Factory 1 east of the field, its unlock area (3 wood) west of the player.
    static std::string FactoryBehindArea() {
        return R"({ "template": "economy/Factory1", "name": "Factory1", "position": [10, 0, 6],
          "overrides": { "Factory_WoodToPlank": { "unlocker": {"component": "FactoryArea#Unlocker_Factory"} } } },
        { "name": "FactoryArea", "layer": "Station", "position": [-6, 0, 4],
          "components": [
            { "type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0] },
            { "type": "SimpleTrigger" },
            { "type": "Unlocker_Factory", "layer": ["Player"], "trigger": {"component": "FactoryArea#SimpleTrigger"},
              "resourcePayer": {"component": "FactoryArea/Pad#ResourcePayer"},
              "data": { "prefsKey": "Factory1Area", "unlockLevel": 1, "showUnlockSign": false,
                        "rateCurve": [[0, 0.1, 0, 0]],
                        "unlockResources": [ { "item": {"asset": "items/Wood"}, "amount": 3 } ] } } ],
          "children": [ { "name": "Pad", "components": [ { "type": "ResourcePayer" } ] } ] },
        { "name": "Follow", "components": [ { "type": "CameraFollow", "target": {"node": "Player"},
            "camera": {"component": "MainCamera#Camera"}, "panDstLimit": 1.5,
            "playerProvider": {"asset": "player/PlayerProvider"} } ] })";
    }
    // Compares by pointer, so a factory object from before a restart does not match its successor.
    // With no event instance the answer is false.
    static bool Listed(const Factory_WoodToPlank* factory) {
        FactoryUnlockEvent* e = FactoryUnlockEvent::Instance.Get();
        if (!e) return false;
        for (const Ref<Factory>& f : e->allUnlockedFactory)
            if (f.Get() == factory) return true;
        return false;
    }
};

TEST_F(FactoryUnlockTest, PayingItsAreaOpensTheFactoryWithOneAnnouncementAndAShotOfIt) {
    StartWith(FactoryBehindArea());
    if (HasFatalFailure()) return;
    auto* factory = Get<Factory_WoodToPlank>("Factory1");
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(factory->Unlocker(), nullptr) << "the authored area is the factory's unlocker";
    EXPECT_FALSE(factory->IsUnlocked());
    EXPECT_FALSE(Listed(factory)) << "survivor places offer no worker to a closed factory";

    std::vector<int> announced;
    FactoryUnlockEvent::Register(Delegate<void(int)>([&](int number) { announced.push_back(number); }));
    CameraFollow* camera = CameraFollow::Instance.Get();
    ASSERT_NE(camera, nullptr);
    bool shown = false;
    // Latches: once the factory has been the target, shown stays true even if the camera has moved
    // on before the check below.
    camera->TargetChanged.Add([&] { shown = shown || camera->Target() == factory->GetNode(); });

    Give("Wood", 3);
    Place(kPad);
    ASSERT_TRUE(RunUntil([&] { return factory->IsUnlocked(); }, 5.f)) << "wood left " << Carried("Wood");
    ASSERT_TRUE(RunUntil([&] { return !announced.empty(); }, 1.f));
    EXPECT_EQ(announced, (std::vector<int>{1}));
    EXPECT_TRUE(Listed(factory));
    // The fallback is true, so a key that was never written fails here as well.
    EXPECT_FALSE(Prefs::GetBool("Factory_WoodToPlank_Unlock1", true)) << "the presentation is stored as shown";
    EXPECT_TRUE(RunUntil([&] { return shown; }, 3.f)) << "the camera shows the factory";

    // A later start lists the open factory at once and announces nothing.
    Restart();
    // The list still holds the 1 from the first run, which would fail the final check.
    announced.clear();
    FactoryUnlockEvent::Register(Delegate<void(int)>([&](int number) { announced.push_back(number); }));
    // Fetched again because the restart builds the scene anew and the earlier pointer belongs to
    // the old one.
    factory = Get<Factory_WoodToPlank>("Factory1");
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(factory->IsUnlocked());
    EXPECT_TRUE(Listed(factory));
    // Gives a late announcement the same second that the first run allowed for its own.
    RunFor(1.f);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
}  // namespace holdout::testing
