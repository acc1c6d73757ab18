// Each binder of the shipped Camp counts its task from the game's own event: the task is made
// current by marking the ones before it done, the event happens, and the stored count follows.
// Events that happened before the task became current (a platform opened, a shelter level
// reached) count as soon as it does.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "core/SurvivorSavedEvent.h"
#include "economy/Factory_WoodToPlank.h"
#include "economy/ShelterResourceDemander.h"
#include "support/GameWorld.h"
#include "tasks/GameTaskHandler.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieHPHandler.h"

namespace holdout::testing {
namespace {

// Runs one scenario per task through a single parameterized test. The tasks ahead of the case's
// own are flagged done and its store entries written before Camp loads, then the handler chooses,
// the case's event fires, and the handler's count is compared. An event receives the fixture as
// GameWorld& and casts it to TaskBinderTest, which is valid because that test is the only caller
// and passes itself.
struct BinderCase {
    const char* task;
    /// Store entries set before the scene loads.
    std::function<void()> before;
    /// What happens in the game once the task is current; null when `before` did it already.
    std::function<void(GameWorld&)> event;
    int expected;
};
// GoogleTest finds this overload by argument type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const BinderCase& c, std::ostream* os) {
    *os << c.task;
}

// The using declarations make protected helpers public, since the case lambdas stand outside the
// class. WithParamInterface is mixed in because GameWorld already derives from testing::Test, and
// TestWithParam would bring in a second copy of it.
class TaskBinderTest : public GameWorld, public ::testing::WithParamInterface<BinderCase> {
public:
    using GameWorld::Find;
    using GameWorld::Give;
    using GameWorld::Inventory;
    using GameWorld::RunUntil;
    using GameWorld::Step;
};

// The sequence must match Camp's own task order, because everything before a case's task is
// flagged done: MakePlanks flags CollectWood alone. A key out of place makes another task current,
// and the key check in the test fails. OpenQuarry and OpenFarBank have no case and serve only as
// predecessors.
constexpr const char* kOrder[] = {"CollectWood", "MakePlanks",   "OpenWoodlot",   "FreeSurvivor",
                                  "FeedShelter", "OpenQuarry",   "DefeatZombies", "BuildBridge",
                                  "OpenFarBank", "ShelterLevel2"};

TEST_P(TaskBinderTest, CountsItsTaskFromTheGamesEvent) {
    const BinderCase& c = GetParam();
    Start("Camp", [&](Game&) {
        for (const char* key : kOrder) {
            // Converting to std::string compares the text; two const char pointers would compare
            // addresses.
            if (std::string(key) == c.task) break;
            Prefs::SetBool(std::string("GameTask") + key, true);
        }
        if (c.before) c.before();
    });
    // Gives the handler frames to choose and the binder time to notice what the store already
    // holds. Cases without an event get their count from this.
    Step(3);
    GameTaskHandler* handler = GameTaskHandler::Instance.Get();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->CurrentTaskInfo(), nullptr);
    ASSERT_EQ(handler->CurrentTaskInfo()->key, c.task);
    // A failed ASSERT inside an event returns from that lambda only, so the count below is still
    // compared.
    if (c.event) c.event(*this);
    Step();
    EXPECT_EQ(handler->AllActionsDoneCount(), c.expected);
}

// The last argument names each instance after its task, so the task strings must be unique and
// made of characters GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Camp, TaskBinderTest,
    ::testing::Values(
        BinderCase{"CollectWood", nullptr,
                   [](GameWorld& w) { static_cast<TaskBinderTest&>(w).Give("Wood", 3); }, 3},
        BinderCase{
            "MakePlanks", nullptr,
            [](GameWorld& w) {
                auto* f =
                    static_cast<TaskBinderTest&>(w).Find("Factory1")->GetComponent<Factory_WoodToPlank>();
                // Reports a finished plank directly, with no wood delivered or processing time to
                // wait for; two calls give the expected 2.
                f->OnProccessed();
                f->OnProccessed();
            },
            2},
        BinderCase{"OpenWoodlot",
                   [] {
                       // Written before the load, so the Woodlot is already open when its task
                       // becomes current and the count of 1 needs no event.
                       Prefs::SetInt("LN", 2);
                       Prefs::SetInt("PAWoodlotWood", 40);
                       Prefs::SetInt("PAWoodlotWoodPlank", 10);
                   },
                   nullptr, 1},
        BinderCase{"FreeSurvivor", nullptr, [](GameWorld&) { SurvivorSavedEvent::Invoke(nullptr, nullptr); },
                   1},
        BinderCase{"FeedShelter", nullptr,
                   [](GameWorld& w) {
                       auto& t = static_cast<TaskBinderTest&>(w);
                       t.Give("Wood", 2);
                       auto* shelter = t.Find("Shelter")->GetComponent<ShelterResourceDemander>();
                       // One delivery counts 1 although two Wood are carried, so the expected
                       // value is not the amount held.
                       shelter->CollectItems(t.Inventory(), shelter->CurrentDemandInfo());
                   },
                   1},
        BinderCase{"DefeatZombies",
                   [] {
                       // The spawner used below sits under Quarry, so the Quarry's entries have to
                       // be stored before the scene loads.
                       Prefs::SetInt("LN", 4);
                       Prefs::SetInt("PAQuarryWoodPlank", 30);
                       Prefs::SetInt("PAQuarryStone", 20);
                   },
                   [](GameWorld& w) {
                       auto& t = static_cast<TaskBinderTest&>(w);
                       auto* spawner =
                           t.Find("Quarry/Graphic/ZombieSpawner1")->GetComponent<AttackablesSpawner>();
                       ASSERT_TRUE(t.RunUntil([&] { return !spawner->allZombies.empty(); }, 15.f));
                       Zombie* zombie = spawner->allZombies.front().Get();
                       ASSERT_NE(zombie, nullptr);
                       // Being listed by the spawner is not enough: the zombie must also become
                       // attackable before the shots start.
                       ASSERT_TRUE(t.RunUntil([&] { return zombie->hPHandler->IsAttackable(); }, 10.f));
                       // The limit of 50 shots, one per frame, turns a zombie that will not die
                       // into a failed assertion instead of an endless loop.
                       for (int shot = 0; shot < 50 && zombie->IsAlive; ++shot) {
                           zombie->hPHandler->ApplyBulletDamage(1000.f, t.Inventory(),
                                                                zombie->GetNode()->Position());
                           t.Step();
                       }
                       ASSERT_FALSE(zombie->IsAlive);
                   },
                   1},
        BinderCase{"BuildBridge",
                   [] {
                       Prefs::SetInt("LN", 5);
                       Prefs::SetInt("PABridgeB1WoodPlank", 40);
                   },
                   nullptr, 1},
        BinderCase{"ShelterLevel2", [] { Prefs::SetInt("ShelterDemandLevel", 2); }, nullptr, 1}),
    [](const ::testing::TestParamInfo<BinderCase>& info) { return std::string(info.param.task); });

}  // namespace
}  // namespace holdout::testing
