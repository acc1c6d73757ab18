// Raising and listening to game events, run-once semantics, the early events manager and its
// reset at the end of a scene, and the animation-event relay.
#include <string>
#include <tuple>
#include <vector>

#include "CoreTestSupport.h"
#include "core/AnimationEventHandler.h"
#include "core/GameEventsManager.h"
#include "platform/anim/AnimationTypes.h"

namespace holdout::testing {
namespace {

// The fixture writes the managed scenes but does not start the game, so each test calls Open()
// itself and can still replace a scene or asset before that. Listeners go in after Load, because a
// scene change drops the ones registered earlier.
class GameEventTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriteManagedScenes();
    }
};

TEST_F(GameEventTest, ListenersAreCalledInRegistrationOrderWithThePayload) {
    Open();
    Load("World");
    std::vector<std::string> heard;
    // The three payload values all differ, so arguments passed on in the wrong order would show up
    // in the recorded text.
    PartShelterReqStuffEvent::Register([&](int level, int price, int provided) {
        heard.push_back("first " + std::to_string(level) + "/" + std::to_string(price) + "/" +
                        std::to_string(provided));
    });
    PartShelterReqStuffEvent::Register(
        [&](int, int, int provided) { heard.push_back("second " + std::to_string(provided)); });
    PartShelterReqStuffEvent::Invoke(3, 40, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3/40/5", "second 5"}));
}

TEST_F(GameEventTest, ARunOnceEventRaisedAgainNotifiesNobodyNotEvenLaterListeners) {
    Open();
    Load("World");
    int early = 0, late = 0;
    GameStartEvent::Register([&] { ++early; });
    // This raise goes through the base template and the next one through GameStartEvent. Both must
    // reach the same event, otherwise the second raise would count as a first one and `late` would
    // become 1.
    SimpleGameEvent<GameStartEvent>::Invoke();
    GameStartEvent::Register([&] { ++late; });
    GameStartEvent::Invoke();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    // IsActive reports that the event has been raised, so a run-once event that is already spent
    // still reads true.
    EXPECT_TRUE(GameStartEvent::IsActive());
}

TEST_F(GameEventTest, ARaiseWithoutListenersConsumesARunOnceEvent) {
    Open();
    Load("World");
    // Nobody is listening yet, but the single raise is used up all the same, so the listener added
    // below hears nothing.
    GameStartEvent::Invoke();
    int heard = 0;
    GameStartEvent::Register([&] { ++heard; });
    GameStartEvent::Invoke();
    EXPECT_EQ(heard, 0);
}

TEST_F(GameEventTest, EventsThatAreNotRunOnceNotifyOnEveryRaise) {
    Open();
    Load("World");
    int heard = 0;
    PlayerDamageEvent::Register([&] { ++heard; });
    for (int i = 0; i < 3; ++i) PlayerDamageEvent::Invoke();
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(PlayerDamageEvent::IsActive());
}

TEST_F(GameEventTest, AfterTheManagerIsDestroyedEventsAreInactiveAndHaveNoListeners) {
    Open();
    Load("World");
    int heard = 0;
    GameStartEvent::Register([&] { ++heard; });
    FactoryUnlockEvent::Register([&](int) { ++heard; });
    GameStartEvent::Invoke();
    // Both asset pointers are fetched in World and read again after the change to Other. The event
    // assets outlive the scene, which is why their listeners and flags need an explicit reset.
    auto* start = Asset<GameStartEvent>("events/GameStartEvent");
    auto* factory = Asset<FactoryUnlockEvent>("events/FactoryUnlockEvent");
    Load("Other");
    // Other has a managers node of its own, so false here does not mean that the event is missing:
    // its raised state was cleared.
    EXPECT_FALSE(GameStartEvent::IsActive());
    EXPECT_FALSE(start->hasListener());
    EXPECT_FALSE(factory->hasListener());
    // The run-once event fires again in the new scene.
    int again = 0;
    GameStartEvent::Register([&] { ++again; });
    GameStartEvent::Invoke();
    EXPECT_EQ(again, 1);
    // The 1 comes from the raise in World. Had the old listener survived the scene change, the
    // raise in Other would have made it 2.
    EXPECT_EQ(heard, 1);
}

TEST_F(GameEventTest, AnEventWithoutListenersCanBeRaised) {
    Open();
    Load("World");
    ShelterDemandProvidedEvent::Invoke(6.f, 0);
    // A raise sets the flag on the asset even when there is no listener to call.
    EXPECT_TRUE(Asset<ShelterDemandProvidedEvent>("events/ShelterDemandProvidedEvent")->isActive);
}

TEST_F(GameEventTest, PayloadEventsCarryTheirValuesAndUnregisterByIdentity) {
    struct Shield : Component {
        std::vector<Vec3> touches;
        void OnTouched(Vec3 at) { touches.push_back(at); }
    };
    Open();
    Load("World");
    auto* shield = scene().CreateNode("Shield")->AddComponent<Shield>();
    ZombieTouchedShieldEvent::Register(Delegate<void(Vec3)>::Bind(shield, &Shield::OnTouched));
    ZombieTouchedShieldEvent::Invoke(Vec3(1, 0, 2));
    // This is a second delegate, built anew from the same object and method. It has to compare
    // equal to the registered one, or the next raise would add (3, 0, 4) to the touches.
    ZombieTouchedShieldEvent::Unregister(Delegate<void(Vec3)>::Bind(shield, &Shield::OnTouched));
    ZombieTouchedShieldEvent::Invoke(Vec3(3, 0, 4));
    EXPECT_EQ(shield->touches, (std::vector<Vec3>{Vec3(1, 0, 2)}));

    std::vector<std::tuple<float, int>> demands;
    ShelterDemandProvidedEvent::Register(
        [&](float radius, int level) { demands.emplace_back(radius, level); });
    ShelterDemandProvidedEvent::Invoke(8.f, 1);
    EXPECT_EQ(demands, (std::vector<std::tuple<float, int>>{{8.f, 1}}));

    Node* workplace = scene().CreateNode("Workplace");
    std::vector<Node*> workplaces;
    SurvivorSavedEvent::Register([&](SurvivorPlace*, Node* w) { workplaces.push_back(w); });
    SurvivorSavedEvent::Invoke(nullptr, workplace);
    EXPECT_EQ(workplaces, (std::vector<Node*>{workplace}));
}

TEST_F(GameEventTest, TheFactoryRegistryIsEmptiedAtTheStartOfEveryScene) {
    Open();
    Load("World");
    auto* factories = Asset<FactoryUnlockEvent>("events/FactoryUnlockEvent");
    // The entry is put straight into the asset, which is shared by both scenes, so without the
    // reset it would still be there in Other.
    factories->allUnlockedFactory.emplace_back();
    Load("Other");
    EXPECT_TRUE(factories->allUnlockedFactory.empty());
}

// A component listed before the manager in the scene registers in its creation step; the
// early rank publishes the events before any such step runs.
struct EarlyListener : Component {
    // The scene JSON in the test below names the component by this string.
    static constexpr const char* kTypeName = "EarlyListener";
    int heard = 0;
    void OnCreate() override {
        GameStartEvent::Register([this] { ++heard; });
    }
};

TEST_F(GameEventTest, EventsArePublishedBeforeTheCreationStepsOfOrdinaryComponents) {
    // The type has to be registered before World is loaded, since the scene refers to it by name.
    TypeRegistry::Instance().RegisterComponent<EarlyListener>();
    // This overwrites the World scene from SetUp. The extra node is spliced in ahead of the
    // managers, which gives the listener the earlier place in the list.
    WriteManagedScenes(R"({"name": "Listener", "components": [{"type": "EarlyListener"}]})");
    Open();
    Load("World");
    GameStartEvent::Invoke();
    EXPECT_EQ(Root("Listener")->GetComponent<EarlyListener>()->heard, 1);
}

// A null event name stands for no event at all. The last two fields are the expected number of
// raises for each event.
struct AnimationCase {
    const char* name;
    const char* handlerEvent;    // the handler's authored event
    const char* animationEvent;  // the animation event's argument
    int damage, footstep;
};

TEST_F(GameEventTest, AnAnimationEventHandlerRaisesOnlyItsOwnEvent) {
    const AnimationCase cases[] = {
        {"own event", "PlayerDamageEvent", "PlayerDamageEvent", 1, 0},
        {"another event", "PlayerDamageEvent", "PlayerFootStepEvent", 0, 0},
        {"no argument", "PlayerDamageEvent", nullptr, 0, 0},
        {"no authored event", nullptr, "PlayerFootStepEvent", 0, 0},
    };
    Open();
    Load("World");
    int damage = 0, footstep = 0;
    PlayerDamageEvent::Register([&] { ++damage; });
    PlayerFootStepEvent::Register([&] { ++footstep; });
    auto* handler = scene().CreateNode("Model")->AddComponent<AnimationEventHandler>();
    // Loads the asset as the common GameEvent<> base, so that one handler field can hold either
    // event, and turns a null name into a null pointer.
    auto event = [&](const char* name) -> GameEvent<>* {
        return name ? Asset<GameEvent<>>(std::string("events/") + name) : nullptr;
    };
    for (const AnimationCase& c : cases) {
        // The two listeners stay registered for all rows, so the counts must start again from zero
        // each time.
        damage = footstep = 0;
        handler->gameEvent = event(c.handlerEvent);
        // The event is raised only when the argument is the handler's own event. The last row
        // shows that a handler without an event does not fall back to raising the argument.
        handler->Invoke(event(c.animationEvent));
        EXPECT_EQ(damage, c.damage) << c.name;
        EXPECT_EQ(footstep, c.footstep) << c.name;
    }
}

// Two handlers on one model listen to the same swing clip; each raises only its own event, once
// per event of the clip.
TEST_F(GameEventTest, ASwingClipRaisesEachHandlersOwnEventAtItsTime) {
    RegisterAnimationTypes();
    Write("data/anim/clips/Cut.json", R"({"type": "AnimationClip", "length": 1, "loop": false, "events": [
        {"time": 0.25, "functionName": "Invoke", "objectParameter": {"asset": "events/PlayerStartDamageEvent"}},
        {"time": 0.5, "functionName": "Invoke", "objectParameter": {"asset": "events/PlayerDamageEvent"}}]})");
    // Both handlers sit on the animated node and have an Invoke method. Each clip event can
    // therefore reach both, and comparing the argument with the handler's own event keeps "swell"
    // and "hit" at one entry each.
    WriteManagedScenes(R"({"name": "Model", "components": [
        {"type": "Animation", "clip": {"asset": "anim/clips/Cut"}},
        {"type": "AnimationEventHandler", "gameEvent": {"asset": "events/PlayerStartDamageEvent"}},
        {"type": "AnimationEventHandler", "gameEvent": {"asset": "events/PlayerDamageEvent"}}]})");
    Open();
    Load("World");
    std::vector<std::string> heard;
    PlayerStartDamageEvent::Register([&] { heard.push_back("swell"); });
    PlayerDamageEvent::Register([&] { heard.push_back("hit"); });
    // Ten frames of 0.0625 s reach 0.625 s, past the clip events at 0.25 s and 0.5 s.
    Step(10, 0.0625f);
    EXPECT_EQ(heard, (std::vector<std::string>{"swell", "hit"}));
    // The total is now 1.25 s, beyond the clip's length of 1 s. A looping clip would have passed
    // or reached its 0.25 s mark again, but this one must stay silent.
    Step(10, 0.0625f);
    EXPECT_EQ(heard, (std::vector<std::string>{"swell", "hit"}));
}

}  // namespace
}  // namespace holdout::testing
