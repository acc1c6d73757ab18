/*
 * Checks what well-formed and faulty JSON turns into once it is read: shared data assets, curves,
 * layer masks, colours and project settings. The fixture tests write their files first, call
 * Open() to build a database and engine over that folder, then compare the resulting objects and
 * the error list. Layer numbers come from the project.json that SetUp writes, unless a test
 * replaces it. The last test needs no folder and hands parsed JSON straight to ProjectSettings.
 */
#include <gmock/gmock.h>

#include "AuthoringTestSupport.h"
#include "platform/authoring/ProjectSettings.h"

namespace holdout::testing {
namespace {

using ::testing::HasSubstr;

// Wood and Plank point at each other, so a loader that followed references without remembering
// unfinished items would never return.
TEST_F(AuthoringTest, DataAssetsLoadOnceAndAreSharedEvenWhenTheyReferToEachOther) {
    Write("data/items/Wood.json", R"({"type": "Item", "value": 3, "next": {"asset": "items/Plank"}})");
    Write("data/items/Plank.json", R"({"type": "Item", "value": 5, "next": {"asset": "items/Wood"}})");
    Write("scenes/Test.json", R"({"nodes": [
        {"name": "A", "components": [{"type": "Probe", "item": {"asset": "items/Plank"}}]},
        {"name": "B", "components": [{"type": "Probe", "item": {"asset": "items/Plank"}}]} ]})");
    Open();
    Item* wood = db().Get<Item>("items/Wood");
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(db().Get<Item>("items/Wood"), wood);
    EXPECT_EQ(wood->AssetKey(), "items/Wood");
    ASSERT_NE(wood->next, nullptr);
    EXPECT_EQ(wood->next->value, 5);
    EXPECT_EQ(wood->next->next, wood);
    EXPECT_EQ(wood->loadedCalls, 1);
    EXPECT_EQ(wood->next->loadedCalls, 1);

    ASSERT_TRUE(engine().Scenes().LoadScene("Test")) << engine().Scenes().LastError();
    // The second load builds the scene's probes anew, yet they must receive the same Plank, whose
    // loadedCalls stays at 1.
    ASSERT_TRUE(engine().Scenes().LoadScene("Test"));
    EXPECT_EQ(SceneRoot("A")->GetComponent<Probe>()->item, wood->next);
    EXPECT_EQ(SceneRoot("B")->GetComponent<Probe>()->item, wood->next);
    EXPECT_EQ(wood->next->loadedCalls, 1);
    EXPECT_TRUE(db().Errors().empty());
}

TEST_F(AuthoringTest, AMissingOrBrokenAssetIsReportedOnceAndStaysAbsent) {
    Write("data/items/Bad.json", R"({"type": "Item", "value": 1.5})");
    Open();
    EXPECT_EQ(db().Load("items/Bad"), nullptr);
    EXPECT_EQ(db().Load("items/Bad"), nullptr);
    EXPECT_EQ(db().Load("items/Nope"), nullptr);
    // From the data folder this key would lead to project.json, which SetUp has written, so the
    // null result shows that the key itself is refused and not that a file is absent.
    EXPECT_EQ(db().Load("../project"), nullptr);
    // Four failed loads leave three messages because the second try at items/Bad adds none.
    ASSERT_EQ(db().Errors().size(), 3u);
    EXPECT_EQ(db().Errors()[0], "data/items/Bad.json: /value: expected a whole number, got 1.5");
    EXPECT_EQ(db().Errors()[1], "data/items/Nope.json: no such file");
    EXPECT_THAT(db().Errors()[2], HasSubstr("not a valid asset key"));
}

// The json text becomes the "curve" field of an Item, and the curve is then evaluated at the
// sample times.
struct CurveCase {
    const char* json;
    std::vector<std::pair<float, float>> samples;  // time, value
};

TEST_F(AuthoringTest, CurvesReadKeysTangentsAndShorthands) {
    // A key is time, value, then optional incoming and outgoing tangents. "linear" lists start
    // time, start value, end time, end value, so 0,1 to 2,3 gives 2 at time 1; "constant" lists
    // start, end and value. Times outside the keys take the nearest end value, and a curve without
    // keys gives 0.
    const std::vector<CurveCase> cases = {
        {R"([[0, 0], [1, 2]])", {{0.f, 0.f}, {1.f, 2.f}, {2.f, 2.f}}},
        // Tangents of 2 on a 0..2 rise over one second make it a straight line.
        {R"([[0, 0, 0, 2], [1, 2, 2, 0]])", {{0.5f, 1.f}, {0.25f, 0.5f}}},
        {R"({"linear": [0, 1, 2, 3]})", {{1.f, 2.f}, {-1.f, 1.f}}},
        {R"({"constant": [0, 1, 7]})", {{0.5f, 7.f}}},
        // An infinite tangent holds the left key's value until the next key.
        {R"([[0, 1, 0, "inf"], [1, 5, "inf", 0]])", {{0.5f, 1.f}, {0.99f, 1.f}, {1.f, 5.f}}},
        {R"([])", {{0.3f, 0.f}}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        Write("data/curves/C" + std::to_string(i) + ".json",
              std::string(R"({"type": "Item", "curve": )") + cases[i].json + "}");
    Open();
    for (size_t i = 0; i < cases.size(); ++i) {
        Item* item = db().Get<Item>("curves/C" + std::to_string(i));
        // The message tests for an empty list first, since back() on an empty list is undefined.
        ASSERT_NE(item, nullptr) << cases[i].json << ": "
                                 << (db().Errors().empty() ? "" : db().Errors().back());
        for (auto [t, v] : cases[i].samples)
            EXPECT_NEAR(item->curve.Evaluate(t), v, 1e-4f) << cases[i].json << " at " << t;
    }
}

TEST_F(AuthoringTest, LayerMasksAndColoursReadEveryAuthoredForm) {
    Write("data/A.json", R"({"type": "Item", "mask": ["Default", "Damagable"], "colour": "#ff000080"})");
    Write("data/B.json", R"({"type": "Item", "mask": 5, "colour": [0.1, 0.2, 0.3, 0.4]})");
    Write("data/C.json", R"({"type": "Item", "mask": -1, "colour": "#00FF00"})");
    Write("data/D.json", R"({"type": "Item", "mask": "Pickup", "colour": "#00ff0"})");
    Open();
    Item* a = db().Get<Item>("A");
    Item* b = db().Get<Item>("B");
    Item* c = db().Get<Item>("C");
    ASSERT_TRUE(a && b && c);
    // Default is layer 0 and Damagable layer 8, so the mask is 1 + 256 = 257.
    EXPECT_EQ(a->mask.value, (1 << 0) | (1 << 8));
    EXPECT_TRUE(a->mask.Contains(8));
    EXPECT_FALSE(a->mask.Contains(9));
    // Eight hex digits carry alpha last: 80 is 128, or about 0.502. With six digits, as in C,
    // alpha is 1.
    EXPECT_NEAR(glm::distance(a->colour, glm::vec4(1, 0, 0, 128 / 255.f)), 0.f, 1e-6f);
    EXPECT_EQ(b->mask.value, 5);
    EXPECT_NEAR(glm::distance(b->colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f)), 0.f, 1e-6f);
    // A number is taken as the raw bits, and -1 has all 32 set, including the top one.
    EXPECT_TRUE(c->mask.Contains(31));
    EXPECT_NEAR(glm::distance(c->colour, glm::vec4(0, 1, 0, 1)), 0.f, 1e-6f);
    // "#00ff0" has five digits, and that one bad field makes the whole asset unavailable.
    EXPECT_EQ(db().Get<Item>("D"), nullptr);
    ASSERT_FALSE(db().Errors().empty());
    EXPECT_THAT(db().Errors().back(), HasSubstr("data/D.json: /colour: expected a colour"));
}

TEST_F(AuthoringTest, ProjectSettingsNameLayersCollisionsScenesAndKeepTheInput) {
    // Replaces the file from SetUp. Layers are a list here, so position gives the number: seven
    // empty names after Default put Damagable at 8.
    Write("project.json", R"({ "scenes": ["Loading", "World"],
        "layers": ["Default", "", "", "", "", "", "", "", "Damagable", "Player", "Pickup"],
        "ignoredCollisions": [["Player", "Pickup"], ["Damagable", "Damagable"]],
        "input": {"joystick": {"radius": 120}} })");
    Open();
    const ProjectSettings& p = db().Project();
    EXPECT_TRUE(db().Errors().empty());
    EXPECT_EQ(p.Scenes(), (std::vector<std::string>{"Loading", "World"}));
    EXPECT_EQ(p.LayerIndex("Default"), 0);
    EXPECT_EQ(p.LayerIndex("Pickup"), 10);
    // Empty names mark unnamed layers and can't be looked up, although seven entries hold one.
    EXPECT_EQ(p.LayerIndex(""), -1);
    EXPECT_EQ(p.LayerName(9), "Player");
    EXPECT_EQ(p.LayerName(3), "");
    EXPECT_FALSE(p.LayersCollide(9, 10));
    // An ignored pair works in both directions, and a layer may be paired with itself.
    EXPECT_FALSE(p.LayersCollide(10, 9));
    EXPECT_FALSE(p.LayersCollide(8, 8));
    EXPECT_TRUE(p.LayersCollide(8, 9));
    EXPECT_TRUE(p.LayersCollide(0, 31));
    // Layers run from 0 to 31; unnamed ones collide by default, but 32 collides with nothing.
    EXPECT_FALSE(p.LayersCollide(0, 32));
    EXPECT_EQ(p.CollisionMask(9) & (1u << 10), 0u);
    EXPECT_EQ(p.Input()["joystick"]["radius"], 120);
}

TEST(ProjectSettings, ErrorsNameTheFileAndJsonPathAndKeepTheOldSettings) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"layers": ["Default", 3]})", "project.json: /layers/1: expected a layer name, got a number"},
        {R"({"layers": ["Ground"]})", "project.json: /layers/0: layer 0 is always \"Default\""},
        {R"({"layers": {"A": 4, "B": 4}})", "project.json: /layers/B: layer 4 is already named 'A'"},
        {R"({"ignoredCollisions": [["Default", "Water"]]})",
         "project.json: /ignoredCollisions/0/1: unknown layer 'Water'"},
        {R"({"scenes": ["A", "A"]})", "project.json: /scenes/1: scene 'A' is listed twice"},
        {R"({"scene": []})",
         "project.json: /scene: unknown setting 'scene' (expected scenes, layers, ignoredCollisions, input)"},
    };
    for (const auto& [text, expected] : cases) {
        // Fresh settings already have Default as layer 0 and no scenes. A failed Parse must leave
        // them so: with ["A", "A"] the first entry is valid, yet Scenes() stays empty.
        ProjectSettings settings;
        std::string error;
        EXPECT_FALSE(settings.Parse(Json::parse(text), "project.json", error)) << text;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(settings.LayerIndex("Default"), 0);
        EXPECT_TRUE(settings.Scenes().empty());
    }
}

}  // namespace
}  // namespace holdout::testing
