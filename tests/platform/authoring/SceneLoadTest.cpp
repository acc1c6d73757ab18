/*
 * Builds node trees from valid scenes and templates and checks the result: overridden values, the
 * tree each reference lands in, transforms, and the order of creation and start steps. The
 * SceneLoad tests share a scene that is loaded before each of them, while the Templates tests
 * write their own files and create instances by hand. Probes append to the shared Journal when
 * they are created and started, so a test clears it before the phase it wants to measure. Start
 * entries appear only once a frame has run, which is why many checks come in pairs around a Frame
 * call.
 */
#include <gmock/gmock.h>

#include "AuthoringTestSupport.h"

namespace holdout::testing {
namespace {

using ::testing::ElementsAre;

// A tree whose root component refers to its own children; the scene places two of them and
// overrides one, and a scene node refers into the first instance.
const char* kTree = R"({
  "name": "Tree", "layer": "Damagable", "tag": "Resource",
  "components": [
    { "type": "Probe", "hp": 30, "label": "tree",
      "target": {"node": "Graphic/Part0"},
      "parts": [{"node": "Graphic/Part0"}, {"node": "Graphic/Part1"}],
      "buddy": {"component": "Graphic/Part1#Probe"} } ],
  "children": [
    { "name": "Graphic", "scale": 2, "children": [
      { "name": "Part0", "position": [0, 1, 0] },
      { "name": "Part1", "active": false, "components": [ {"type": "Probe", "hp": 1, "enabled": false} ] } ] } ] })";

// Each root covers one situation: Tree07 overrides fields and adds a child, Tree08 is the same
// template left as authored but inactive, Other refers into Tree07, and Managers comes last
// although its component has to be created first. Paths in the scene's own nodes and overrides
// start at the scene's roots, as in "Tree07/Graphic".
const char* kScene = R"({ "nodes": [
  { "template": "world/Tree", "name": "Tree07", "position": [4, 0, -6], "rotation": [0, 90, 0],
    "overrides": { "Probe": { "hp": 20, "buddy": {"component": "Other#Probe"} },
                   "Graphic/Part1#Probe": { "label": "part", "enabled": true } },
    "children": [ { "name": "Extra", "components": [ {"type": "Probe", "target": {"node": "Tree07/Graphic"}} ] } ] },
  { "template": "world/Tree", "name": "Tree08", "active": false },
  { "name": "Other", "components": [ {"type": "Probe", "target": {"node": "Tree07/Graphic/Part1"}} ] },
  { "name": "Managers", "components": [ {"type": "Manager"} ] }
] })";

// Starts each test with the scene Test loaded and no frame run yet, so creation steps are already
// in the Journal and start steps are still due.
class SceneLoad : public AuthoringTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the folder that Write needs and registers the component
        // types that the JSON names.
        AuthoringTest::SetUp();
        Write("templates/world/Tree.json", kTree);
        Write("scenes/Test.json", kScene);
        Open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the scene being there.
        ASSERT_TRUE(engine().Scenes().LoadScene("Test")) << engine().Scenes().LastError();
    }
};

// Compares two instances of one template, one overridden and one not, to show that neither values
// nor references leak between them.
TEST_F(SceneLoad, InstancesGetTheirOverridesAndTheirOwnReferences) {
    Node* tree07 = SceneRoot("Tree07");
    Node* tree08 = SceneRoot("Tree08");
    Node* other = SceneRoot("Other");
    ASSERT_TRUE(tree07 && tree08 && other);

    auto* p07 = tree07->GetComponent<Probe>();
    // Tree08 is inactive, yet its components exist and hold their authored values; only their
    // steps have not run.
    auto* p08 = tree08->GetComponent<Probe>();
    ASSERT_TRUE(p07 && p08);
    // Only the fields named in an override change: hp goes from 30 to 20, while the label keeps
    // the template's "tree".
    EXPECT_EQ(p07->hp, 20);
    EXPECT_EQ(p07->label, "tree");
    EXPECT_EQ(p08->hp, 30);

    // References written in the template land in the same instance.
    EXPECT_EQ(p07->target.Get(), tree07->Find("Graphic/Part0"));
    // The same text "Graphic/Part0" leads to a different node in each instance.
    EXPECT_EQ(p08->target.Get(), tree08->Find("Graphic/Part0"));
    ASSERT_EQ(p07->parts.size(), 2u);
    EXPECT_EQ(p07->parts[1].Get(), tree07->Find("Graphic/Part1"));
    // Without an override, buddy keeps the template's path and so stays inside Tree08.
    EXPECT_EQ(p08->buddy.Get(), tree08->Find("Graphic/Part1")->GetComponent<Probe>());
    // A reference in the scene's override resolves in the scene.
    EXPECT_EQ(p07->buddy.Get(), other->GetComponent<Probe>());
    // A scene node refers into an instance's child, and an extra child into its own instance.
    EXPECT_EQ(other->GetComponent<Probe>()->target.Get(), tree07->Find("Graphic/Part1"));
    // Extra is written in the scene, so its path begins with the root's name, Tree07, even though
    // the node ends up inside that instance.
    EXPECT_EQ(tree07->Find("Extra")->GetComponent<Probe>()->target.Get(), tree07->Find("Graphic"));

    auto* part07 = tree07->Find("Graphic/Part1")->GetComponent<Probe>();
    auto* part08 = tree08->Find("Graphic/Part1")->GetComponent<Probe>();
    // The override addressed to "Graphic/Part1#Probe" reaches a component below the root. It sets
    // label and enabled, and leaves the template's hp of 1.
    EXPECT_EQ(part07->label, "part");
    EXPECT_EQ(part07->hp, 1);
    EXPECT_TRUE(part07->Enabled());
    EXPECT_FALSE(part08->Enabled());
}

TEST_F(SceneLoad, NodesKeepTheirAuthoredPlaceLayerTagAndActivation) {
    Node* tree07 = SceneRoot("Tree07");
    // The template says "Damagable", which project.json maps to 8.
    EXPECT_EQ(tree07->Layer(), 8);
    EXPECT_EQ(tree07->Tag(), "Resource");
    EXPECT_NEAR(glm::distance(tree07->Position(), glm::vec3(4, 0, -6)), 0.f, 1e-5f);
    // Yaw 90 faces +x; the Graphic's scale 2 doubles Part0's height.
    EXPECT_NEAR(glm::distance(tree07->Forward(), glm::vec3(1, 0, 0)), 0.f, 1e-5f);
    // Part0 sits at (0, 1, 0) under a Graphic of scale 2, which gives (0, 2, 0). The turn about
    // the y axis leaves that unchanged, and adding the root's (4, 0, -6) gives (4, 2, -6).
    EXPECT_NEAR(glm::distance(tree07->Find("Graphic/Part0")->Position(), glm::vec3(4, 2, -6)), 0.f, 1e-5f);
    // Part1 is switched off by its own flag, whereas Tree08 is switched off by the scene's entry
    // for the instance.
    EXPECT_FALSE(tree07->Find("Graphic/Part1")->ActiveSelf());
    EXPECT_TRUE(tree07->ActiveInHierarchy());
    EXPECT_FALSE(SceneRoot("Tree08")->ActiveInHierarchy());
    std::vector<std::string> order;
    for (const auto& r : engine().Scenes().ActiveScene().Roots()) order.push_back(r->Name());
    EXPECT_THAT(order, ElementsAre("Tree07", "Tree08", "Other", "Managers"));
    // Graphic comes from the template and Extra from the scene, so children added by an instance
    // follow the template's own.
    EXPECT_EQ(tree07->ChildCount(), 2u);
    EXPECT_EQ(tree07->GetChild(1)->Name(), "Extra");
}

TEST_F(SceneLoad, CreationStepsRunInRankOrderAcrossTheSceneAndStartsWaitForTheFirstFrame) {
    // The manager is authored last but its rank puts it first; inactive nodes create nothing.
    EXPECT_THAT(Journal(),
                ElementsAre("create manager Managers", "create Tree07", "create Extra", "create Other"));
    // Removes the creation entries, so that the next check sees only what the frame adds.
    Journal().clear();
    engine().Frame(1.f / 60.f);
    // Manager journals no start step, so it is absent here. Part1's Probe is absent too: its
    // override enabled the component, but the node itself is still inactive.
    EXPECT_THAT(Journal(), ElementsAre("start Tree07", "start Extra", "start Other"));
}

TEST_F(SceneLoad, ReloadingBuildsAFreshCopy) {
    Node* before = SceneRoot("Tree07");
    // The reference is there to watch the old node. After the reload the raw pointer must not be
    // followed, while the reference can still be tested and reads as empty.
    Ref<Node> old(before);
    ASSERT_TRUE(engine().Scenes().LoadScene("Test"));
    EXPECT_FALSE(old);
    Node* tree07 = SceneRoot("Tree07");
    ASSERT_NE(tree07, nullptr);
    // The new copy's reference has to lead to the new Part0, not to the node of the scene that was
    // replaced.
    EXPECT_EQ(tree07->GetComponent<Probe>()->target.Get(), tree07->Find("Graphic/Part0"));
}

TEST_F(SceneLoad, ABrokenSceneFailsWhilePreparingAndTheCurrentSceneStays) {
    // The broken value sits in the last node, after everything else was built once.
    Write("scenes/Other.json", R"({"nodes": [ {"template": "world/Tree"},
        {"name": "Late", "components": [ {"type": "Probe", "target": {"node": "Tree/Nope"}} ]} ]})");
    // Drops the creation entries of Test. Its start steps are still pending, because no frame has
    // run since SetUp.
    Journal().clear();
    EXPECT_FALSE(engine().Scenes().LoadScene("Other"));
    // The whole message is compared, including the index 1 of the second node. The instance before
    // it has no name of its own and goes by the template's "Tree".
    EXPECT_EQ(engine().Scenes().LastError(),
              "scenes/Other.json: /nodes/1/components/0/target: no node 'Tree/Nope'");
    EXPECT_EQ(engine().Scenes().ActiveScene().Name(), "Test");
    EXPECT_NE(SceneRoot("Tree07"), nullptr);
    engine().Frame(1.f / 60.f);
    // The check built the broken scene where nothing runs: no step of its probes ran.
    EXPECT_THAT(Journal(), ElementsAre("start Tree07", "start Extra", "start Other"));
}

// Loads no scene; each test writes its files, calls Open and places instances in the engine's
// active scene.
class Templates : public AuthoringTest {};

// Follows one template from its prototype through each way of making an instance, with the Journal
// showing when steps run.
TEST_F(Templates, APrototypeNeverRunsAStepAndInstancesReferToThemselves) {
    Write("templates/world/Tree.json", kTree);
    Open();
    const Template* t = db().GetTemplate("world/Tree");
    ASSERT_NE(t, nullptr);
    Node* proto = t->Prototype();
    ASSERT_NE(proto, nullptr);
    // A second call returns the same node, so the prototype is built once and then reused.
    EXPECT_EQ(t->Prototype(), proto);
    EXPECT_FALSE(proto->ActiveInHierarchy());
    EXPECT_EQ(proto->GetComponent<Probe>()->hp, 30);
    // A frame would run due start steps, so the empty Journal shows that the prototype takes no
    // part in it.
    engine().Frame(1.f / 60.f);
    EXPECT_TRUE(Journal().empty());

    Node* parent = engine().Scenes().ActiveScene().CreateNode("Forest");
    parent->SetPosition(glm::vec3(10, 0, 0));
    Node* copy = t->Instantiate(parent);
    ASSERT_NE(copy, nullptr);
    // Creation and enable run inside the call.
    EXPECT_THAT(Journal(), ElementsAre("create Tree"));
    EXPECT_EQ(copy->Parent(), parent);
    // The copy sits at the parent's (10, 0, 0), because the template's root has no position of its
    // own.
    EXPECT_NEAR(glm::distance(copy->Position(), glm::vec3(10, 0, 0)), 0.f, 1e-5f);
    auto* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->target.Get(), copy->Find("Graphic/Part0"));
    // A plain copy of the reference would still lead into the prototype; it has to be redirected
    // to the matching node of the copy.
    EXPECT_NE(probe->target.Get(), proto->Find("Graphic/Part0"));

    // The position is in world space: the result is (1, 2, 3) and not (11, 2, 3), although the
    // parent stands at (10, 0, 0).
    Node* placed = t->Instantiate(glm::vec3(1, 2, 3), math::Euler(0, 180, 0), parent);
    EXPECT_NEAR(glm::distance(placed->Position(), glm::vec3(1, 2, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(placed->Forward(), glm::vec3(0, 0, -1)), 0.f, 1e-5f);

    Node* atRoot = t->Instantiate();
    // Without a parent the instance becomes part of the active scene.
    EXPECT_EQ(atRoot->GetScene(), &engine().Scenes().ActiveScene());
    EXPECT_TRUE(atRoot->ActiveInHierarchy());

    Journal().clear();
    Node* held = t->InstantiateInactive();
    EXPECT_FALSE(held->ActiveInHierarchy());
    EXPECT_TRUE(Journal().empty());
    // Moving the held copy under an active parent is what brings it to life, and its creation step
    // runs inside this call.
    held->SetParent(parent, false);
    EXPECT_THAT(Journal(), ElementsAre("create Tree"));
    engine().Frame(1.f / 60.f);
    // The four are copy, placed, atRoot and held. The first three were created before the Journal
    // was cleared, but their starts waited for this frame. A fifth entry would mean that the
    // prototype had started.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start Tree"), 4);
}

// Copies built ahead wait in the holding scene running nothing; taken by Instantiate they come
// alive where they are placed exactly as a copy built then would: values read once and copied,
// references into their own tree, the authored inactive child left inactive.
TEST_F(Templates, CopiesBuiltAheadRunNothingUntilTakenAndMatchAFreshCopy) {
    Write("templates/world/Tree.json", kTree);
    Open();
    const Template* t = db().GetTemplate("world/Tree");
    ASSERT_NE(t, nullptr);
    t->Stock(2);
    EXPECT_EQ(t->Stocked(), 2u);
    // Stock fills up to a number and does not add to it: with two copies waiting, asking for one
    // changes nothing.
    t->Stock(1);
    EXPECT_EQ(t->Stocked(), 2u);
    engine().Frame(1.f / 60.f);
    EXPECT_TRUE(Journal().empty());

    Node* parent = engine().Scenes().ActiveScene().CreateNode("Forest");
    parent->SetPosition(glm::vec3(10, 0, 0));
    Node* stocked = t->Instantiate(glm::vec3(1, 2, 3), math::Euler(0, 180, 0), parent);
    Node* atRoot = t->Instantiate();
    // The two calls above used up the two waiting copies, so the next one has to build its copy on
    // the spot.
    EXPECT_EQ(t->Stocked(), 0u);
    Node* fresh = t->Instantiate(parent);
    // One entry per instance, whether it was stocked or built now, and none from the time the
    // copies spent waiting.
    EXPECT_THAT(Journal(), ElementsAre("create Tree", "create Tree", "create Tree"));
    EXPECT_EQ(stocked->Parent(), parent);
    EXPECT_NEAR(glm::distance(stocked->Position(), glm::vec3(1, 2, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(stocked->Forward(), glm::vec3(0, 0, -1)), 0.f, 1e-5f);
    EXPECT_EQ(atRoot->Parent(), nullptr);
    EXPECT_EQ(atRoot->GetScene(), &engine().Scenes().ActiveScene());
    EXPECT_TRUE(atRoot->ActiveInHierarchy());
    // Runs the same checks on two stocked copies and a fresh one, so a difference between the two
    // ways of building shows up here.
    for (Node* copy : {stocked, atRoot, fresh}) {
        auto* probe = copy->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->hp, 30);
        EXPECT_EQ(probe->label, "tree");
        EXPECT_EQ(probe->target.Get(), copy->Find("Graphic/Part0"));
        ASSERT_EQ(probe->parts.size(), 2u);
        EXPECT_EQ(probe->parts[1].Get(), copy->Find("Graphic/Part1"));
        EXPECT_EQ(probe->buddy.Get(), copy->Find("Graphic/Part1")->GetComponent<Probe>());
        EXPECT_FALSE(copy->Find("Graphic/Part1")->ActiveSelf());
        EXPECT_EQ(copy->Find("Graphic/Part1")->GetComponent<Probe>()->hp, 1);
        EXPECT_NEAR(copy->Find("Graphic")->LocalScale().x, 2.f, 1e-6f);
    }
    // Values copied into one copy are its own.
    stocked->GetComponent<Probe>()->label = "changed";
    // Were the label shared between copies, the change made to the stocked one would show in the
    // fresh one.
    EXPECT_EQ(fresh->GetComponent<Probe>()->label, "tree");
    engine().Frame(1.f / 60.f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "start Tree"), 3);
}

TEST_F(Templates, NestedTemplatesAndVariantsExpandWithTheirOwnReferences) {
    Write("templates/world/Tree.json", kTree);
    // Big overrides its Probe and Small does not, so the two instances of one template can be
    // compared inside a third. Grove's own Probe refers through Big into the nested tree.
    Write("templates/world/Grove.json", R"({ "name": "Grove", "components": [
        {"type": "Probe", "target": {"node": "Big/Graphic/Part1"}} ],
      "children": [
        {"template": "world/Tree", "name": "Big", "overrides": {"Probe": {"hp": 99, "buddy": {"component": "#Probe"}}}},
        {"template": "world/Tree", "name": "Small"} ] })");
    // A variant: its root is itself an instance of another template, with one field changed.
    Write("templates/world/Stump.json",
          R"({ "template": "world/Tree", "overrides": {"Probe": {"label": "stump"}} })");
    Open();
    const Template* grove = db().GetTemplate("world/Grove");
    ASSERT_NE(grove, nullptr);
    Node* g = grove->Instantiate();
    ASSERT_NE(g, nullptr);
    Node* big = g->Find("Big");
    Node* small = g->Find("Small");
    EXPECT_EQ(g->GetComponent<Probe>()->target.Get(), big->Find("Graphic/Part1"));
    EXPECT_EQ(big->GetComponent<Probe>()->hp, 99);
    // "#Probe" in Grove's override means Grove's own root.
    EXPECT_EQ(big->GetComponent<Probe>()->buddy.Get(), g->GetComponent<Probe>());
    // Small has no override, so its buddy still resolves inside Small, although Big's was
    // redirected to Grove's root.
    EXPECT_EQ(small->GetComponent<Probe>()->buddy.Get(), small->Find("Graphic/Part1")->GetComponent<Probe>());
    EXPECT_EQ(small->GetComponent<Probe>()->target.Get(), small->Find("Graphic/Part0"));

    // An override reaches into a template nested in the instance's template.
    Write("templates/world/Wood.json", R"({ "template": "world/Grove",
        "overrides": {"Big/Graphic/Part1#Probe": {"label": "deep"}} })");
    // Wood.json was written after Open and is still found, so this template is read when it is
    // first asked for.
    Node* wood = db().GetTemplate("world/Wood")->Instantiate();
    EXPECT_EQ(wood->Find("Big/Graphic/Part1")->GetComponent<Probe>()->label, "deep");
    // The override names Big's part only, so the matching part under Small must not receive it.
    EXPECT_EQ(wood->Find("Small/Graphic/Part1")->GetComponent<Probe>()->label, "");

    Node* stump = db().GetTemplate("world/Stump")->Instantiate();
    // The file gives no name, so the root is called after the last part of its key, "Stump", and
    // not after the base template's "Tree".
    EXPECT_EQ(stump->Name(), "Stump");
    EXPECT_EQ(stump->GetComponent<Probe>()->label, "stump");
    EXPECT_EQ(stump->GetComponent<Probe>()->hp, 30);
}

TEST_F(Templates, AnInstancePutsChildrenUnderANodeOfItsTemplate) {
    // "into" places nodes under the template's own nodes, after their children; their references
    // resolve where the instance is written.
    Write("templates/world/Tree.json", kTree);
    // Apple's reference starts at Orchard's root, where the instance is written. Sapling is placed
    // one level deeper, under a node that belongs to the instance's template.
    Write("templates/world/Orchard.json", R"({ "name": "Orchard", "components": [ {"type": "Probe"} ],
      "children": [
        {"template": "world/Tree", "name": "Old",
         "into": { "Graphic": [ {"name": "Apple", "components": [{"type": "Probe", "target": {"node": "Old/Graphic/Part0"}}]} ],
                   "Graphic/Part0": [ {"template": "world/Tree", "name": "Sapling"} ] } } ] })");
    Open();
    Node* orchard = db().GetTemplate("world/Orchard")->Instantiate();
    ASSERT_NE(orchard, nullptr);
    Node* graphic = orchard->Find("Old/Graphic");
    ASSERT_NE(graphic, nullptr);
    // Part0 and Part1 come from the template and Apple is added after them, at index 2.
    ASSERT_EQ(graphic->ChildCount(), 3u);
    EXPECT_EQ(graphic->GetChild(2)->Name(), "Apple");
    EXPECT_EQ(graphic->GetChild(2)->GetComponent<Probe>()->target.Get(), orchard->Find("Old/Graphic/Part0"));
    Node* sapling = orchard->Find("Old/Graphic/Part0/Sapling");
    ASSERT_NE(sapling, nullptr);
    // Sapling's own references stay within Sapling, although it sits inside another instance of
    // the same template.
    EXPECT_EQ(sapling->GetComponent<Probe>()->target.Get(), sapling->Find("Graphic/Part0"));
    // The template's own references are untouched.
    EXPECT_EQ(orchard->Find("Old")->GetComponent<Probe>()->target.Get(), orchard->Find("Old/Graphic/Part0"));
}

TEST_F(Templates, AFieldMayNameItsOwnTemplateAndABaseTypeFindsDerivedComponents) {
    // The template names itself in a field, which only refers to it. That is allowed, unlike a
    // child instance of itself, which would have to be expanded without end.
    Write("templates/Spawner.json", R"({ "components": [
        {"type": "HeavyProbe", "hp": 4, "mass": 2.5, "spawn": {"template": "Spawner"}} ],
      "children": [ {"name": "Eye", "components": [{"type": "Probe", "buddy": {"component": "#Probe"}}]} ] })");
    Open();
    const Template* t = db().GetTemplate("Spawner");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AssetKey(), "Spawner");
    // The lookup asks for Probe and has to find the HeavyProbe, which derives from it; the cast
    // then confirms the actual type.
    auto* heavy = dynamic_cast<HeavyProbe*>(t->Prototype()->GetComponent<Probe>());
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->hp, 4);
    EXPECT_FLOAT_EQ(heavy->mass, 2.5f);
    // The field leads back to the very same template object, not to a second load of it.
    EXPECT_EQ(heavy->spawn.Get(), t);
    // With nothing before the "#", the path means the template's root, even when it is written on
    // the child Eye.
    EXPECT_EQ(t->Prototype()->Find("Eye")->GetComponent<Probe>()->buddy.Get(), heavy);
    // The call yields the base type, and the static cast relies on the template's root carrying a
    // HeavyProbe, as the prototype's check above established.
    HeavyProbe* spawned = static_cast<HeavyProbe*>(heavy->spawn.Instantiate());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->hp, 4);
}

}  // namespace
}  // namespace holdout::testing
