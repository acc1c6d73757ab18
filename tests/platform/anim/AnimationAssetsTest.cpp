// Clips and controllers read from JSON through the real asset database.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/authoring/AuthoringTestSupport.h"

namespace holdout::testing {
namespace {

// Checks that animation data written as JSON becomes working clips and controllers, and that
// broken data is refused with an error that points to the fault. Tests write their files first,
// then open the database and ask it for assets by key. The good case plays the loaded controller
// on a small rig, down to an event that hands an asset to a component. The broken cases share one
// parameterised test.
struct Cue : Asset {};

struct CueListener : Component {
    Cue* heard = nullptr;
    void Invoke(Cue* cue) { heard = cue; }
};

class AnimationAssetsTest : public AuthoringTest {
protected:
    void SetUp() override {
        AuthoringTest::SetUp();
        // The type names used in the JSON must be known to the registry before the database loads
        // a file that mentions them.
        RegisterAnimationTypes();
        TypeRegistry::Instance().RegisterAsset<Cue>("Cue");
        Write("data/events/Hit.json", R"({ "type": "Cue" })");
    }
    // Gives an empty string when nothing failed, so it can be searched or streamed into a message
    // without a check first.
    std::string FirstError() const { return db_->Errors().empty() ? std::string() : db_->Errors().front(); }
};

TEST_F(AnimationAssetsTest, ControllerAndClipsFromJsonDriveARig) {
    // Both keys have slope 90, which makes the curve a straight line from 0 to 90 degrees over the
    // second.
    Write("data/anim/clips/Swing.json", R"({ "type": "AnimationClip", "length": 1, "loop": true,
        "curves": [ { "path": "Arm", "property": "localEulerAngles.x", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]] } ],
        "events": [ { "time": 0.5, "functionName": "Invoke", "objectParameter": {"asset": "events/Hit"} } ] })");
    Write("data/anim/controllers/Worker.json", R"({ "type": "AnimatorController",
        "parameters": [ {"name": "MoveSpeed", "type": "float", "default": 2}, {"name": "IsWorking", "type": "bool", "default": true} ],
        "layers": [ { "name": "Base", "defaultState": "CH@Cut", "states": [
            { "name": "Happy Idle" },
            { "name": "CH@Cut", "clip": {"asset": "anim/clips/Swing"}, "speedParameter": "MoveSpeed" } ] } ] })");
    AssetDatabase& db = Open();
    auto* controller = db.Get<AnimatorController>("anim/controllers/Worker");
    ASSERT_NE(controller, nullptr) << FirstError();
    ASSERT_EQ(controller->layers.size(), 1u);
    // The JSON gives the clip no name of its own; "Swing" comes from the file name.
    EXPECT_EQ(controller->layers[0].states[1].clip->Name(), "Swing");

    AnimationEvents::Register<CueListener>("Invoke", &CueListener::Invoke);
    Node* rig = Node::Create("Worker");
    Node* arm = Node::Create("Arm", rig);
    auto* listener = rig->AddComponent<CueListener>();
    auto* animator = rig->AddComponent<Animator>();
    animator->SetController(controller);
    // The parameter defaults and the default state are in force as soon as the controller is set,
    // before a frame runs. The default is the second state here, so falling back to the first
    // would fail.
    EXPECT_TRUE(animator->GetBool("IsWorking"));
    EXPECT_TRUE(animator->IsInState(0, "CH@Cut"));
    // The first frame shows the start without advancing, so it is kept apart from the fifteen that
    // are counted.
    engine_->Frame(kFrame);
    for (int i = 0; i < 15; ++i) engine_->Frame(kFrame);  // 0.25 s at speed 2
    // 15/60 s at speed 2 is 0.5 s of clip, and half of 90 degrees is 45. The event at 0.5 has
    // fired by then too.
    EXPECT_NEAR(arm->LocalEulerAngles().x, 45.f, 1e-2f);
    // Compares pointers: the event must carry the same instance that the database returns for that
    // key.
    EXPECT_EQ(listener->heard, db.Get<Cue>("events/Hit"));
}

struct BadCase {
    // Path below data/anim without its extension; the test builds both the file name and the asset
    // key from it.
    const char* file;
    const char* json;
    // Text that must occur in the first error: the file, then the place inside the JSON, then the
    // reason.
    const char* expected;
};
class AnimationAssetErrorTest : public AnimationAssetsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AnimationAssetErrorTest, BrokenAnimationDataFailsNamingFileAndPlace) {
    const BadCase c = GetParam();
    Write(std::string("data/anim/") + c.file + ".json", c.json);
    AssetDatabase& db = Open();
    EXPECT_EQ(db.Load(std::string("anim/") + c.file), nullptr);
    EXPECT_NE(FirstError().find(c.expected), std::string::npos) << FirstError();
}

// The faults are a property that cannot be animated, a speed parameter the controller does not
// declare, and a default state its layer lacks.
INSTANTIATE_TEST_SUITE_P(
    Errors, AnimationAssetErrorTest,
    ::testing::Values(
        BadCase{
            "clips/Bad",
            R"({ "type": "AnimationClip", "curves": [ { "path": "", "property": "localRotation.w", "keys": [] } ] })",
            "data/anim/clips/Bad.json: /curves/0/property: unknown animated property 'localRotation.w'"},
        BadCase{"controllers/Bad", R"({ "type": "AnimatorController", "parameters": [],
                    "layers": [ { "name": "Base", "states": [ { "name": "Move", "speedParameter": "MoveParm" } ] } ] })",
                "data/anim/controllers/Bad.json: /layers/0/states/0/speedParameter: no parameter named "
                "'MoveParm'"},
        BadCase{
            "controllers/Lost", R"({ "type": "AnimatorController",
                    "layers": [ { "name": "Base", "defaultState": "Run", "states": [ { "name": "Idle" } ] } ] })",
            "data/anim/controllers/Lost.json: /layers/0/defaultState: no state named 'Run' in this layer"}));

}  // namespace
}  // namespace holdout::testing
