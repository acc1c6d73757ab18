/*
 * Loads small, deliberately broken JSON files as a scene, a template or a data asset, and checks
 * that the resulting message names the file, the place in it and the problem. Two tables of cases
 * feed one parameterised test, which writes a case's files, opens the database, loads by key and
 * compares the start of the message and a fragment of the rest. Two further tests check a whole
 * folder in one call: one holds three broken files among good ones, the other holds only good
 * files and has no engine.
 */
#include <gmock/gmock.h>

#include "AuthoringTestSupport.h"

namespace holdout::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Picks the entry point the test goes through, and with it where the message is read from: the
// scene manager's LastError for a scene, the database's Errors list for a template or a data
// asset.
enum class Load { Scene, Template, Asset };

// One broken input and the message it has to produce.
struct ErrorCase {
    // Becomes the last part of the generated test's name, so it has to be unique within its table
    // and made of characters GoogleTest accepts there, which rules out spaces and dashes.
    const char* name;
    // Pairs of a path relative to the assets folder and the text to write there. A case with two
    // files puts a broken or incomplete link between them.
    std::vector<std::pair<std::string, std::string>> files;
    Load load;
    // What the loader is asked for, not a file path: the folder and the extension are left off.
    // The template key "world/Tree" stands for templates/world/Tree.json, and the asset key
    // "items/Wood" for data/items/Wood.json.
    const char* key;
    /// The message starts with "file: /json/path: " (or "file: line L, column C: ")...
    const char* where;
    /// ...and says what is wrong.
    const char* problem;
};

// Valid template that the override and "into" cases instantiate. Only the root has a Probe: an
// override for "Graphic/Part0#Probe" therefore finds the node but no component, while
// "Graphic/Part7#Probe" already fails on the node.
const char* kTree = R"({ "name": "Tree", "components": [ {"type": "Probe", "hp": 30} ],
    "children": [ {"name": "Graphic", "children": [ {"name": "Part0"} ]} ] })";

const std::vector<ErrorCase> kCases = {
    {"BadJson",
     {{"templates/Bad.json", "{\n  \"name\": \"Bad\",\n  \"components\": [ }\n}"}},
     Load::Template,
     "Bad",
     "templates/Bad.json: line 3, column 19: ",
     "syntax error"},
    {"UnknownComponentType",
     {{"scenes/Test.json",
       R"({"nodes": [ {"name": "A"}, {"name": "B", "components": [ {"type": "Nope"} ]} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/1/components/0/type: ",
     "unknown component type 'Nope'"},
    {"UnknownField",
     {{"templates/Thing.json", R"({ "components": [ {"type": "Probe", "hpp": 3} ] })"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/hpp: ",
     "unknown field 'hpp'"},
    {"UnknownFieldOfABaseAwareType",
     {{"templates/Thing.json", R"({ "components": [ {"type": "HeavyProbe", "hp": 3, "mas": 2} ] })"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/mas: ",
     "unknown field 'mas'"},
    {"WrongValueType",
     {{"templates/world/Tree.json", R"({ "components": [ {"type": "Probe", "speed": "fast"} ] })"}},
     Load::Template,
     "world/Tree",
     "templates/world/Tree.json: /components/0/speed: ",
     "expected a number, got text"},
    {"WrongElementTypeInAList",
     {{"templates/Thing.json", R"({ "components": [ {"type": "Probe", "parts": [{"node": ""}, 7]} ] })"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/parts/1: ",
     "expected a reference"},
    {"DanglingNodeReference",
     {{"templates/world/Tree.json",
       R"({ "components": [ {"type": "Probe", "target": {"node": "Graphic/Part9"}} ],
            "children": [ {"name": "Graphic"} ] })"}},
     Load::Template,
     "world/Tree",
     "templates/world/Tree.json: /components/0/target: ",
     "no node 'Graphic/Part9'"},
    {"DanglingComponentReference",
     {{"templates/world/Tree.json",
       R"({ "components": [ {"type": "Probe", "buddy": {"component": "Graphic#Probe"}} ],
            "children": [ {"name": "Graphic"} ] })"}},
     Load::Template,
     "world/Tree",
     "templates/world/Tree.json: /components/0/buddy: ",
     "node 'Graphic' has no component Probe"},
    {"ReferenceThatLeavesTheTemplate",
     {{"templates/Thing.json", R"({ "components": [ {"type": "Probe", "target": {"node": ".."}} ] })"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/target: ",
     "no node '..'"},
    {"MissingTemplate",
     {{"scenes/Test.json", R"({"nodes": [ {"template": "world/Nope", "name": "X"} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/template: ",
     "no template 'world/Nope'"},
    {"MissingAsset",
     {{"scenes/Test.json", R"({"nodes": [ {"name": "A", "components": [ {"type": "Probe",
          "item": {"asset": "items/Nope"}} ]} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/components/0/item: ",
     "no asset 'items/Nope'"},
    {"UnknownLayerName",
     {{"scenes/Test.json", R"({"nodes": [ {"name": "A", "layer": "Nowhere"} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/layer: ",
     "unknown layer 'Nowhere'"},
    {"UnknownLayerNameInAMask",
     {{"data/items/Wood.json", R"({"type": "Item", "mask": ["Default", "Nowhere"]})"}},
     Load::Asset,
     "items/Wood",
     "data/items/Wood.json: /mask/1: ",
     "unknown layer 'Nowhere'"},
    {"UnknownAssetType",
     {{"data/items/Wood.json", R"({"type": "Thing"})"}},
     Load::Asset,
     "items/Wood",
     "data/items/Wood.json: /type: ",
     "unknown asset type 'Thing'"},
    {"NodeReferenceInADataAsset",
     {{"data/items/Wood.json", R"({"type": "Item", "next": {"node": "A"}})"}},
     Load::Asset,
     "items/Wood",
     "data/items/Wood.json: /next: ",
     "expected a reference {\"asset\""},
    {"AssetOfTheWrongShapeReferenced",
     {{"data/items/Wood.json", R"({"type": "Item", "next": {"asset": "items/Plank"}})"},
      {"data/items/Plank.json", R"({"type": "Item", "value": "five"})"}},
     Load::Asset,
     "items/Wood",
     "data/items/Wood.json: /next: ",
     "asset 'items/Plank' did not load: data/items/Plank.json: /value: expected a whole number, got text"},
    {"WrongValueInAnOverrideNamesTheSceneFile",
     {{"templates/world/Tree.json", kTree},
      {"scenes/Test.json",
       R"({"nodes": [ {"template": "world/Tree", "overrides": {"Probe": {"hp": true}}} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/overrides/Probe/hp: ",
     "expected a whole number, got true"},
    {"OverrideOfAMissingNode",
     {{"templates/world/Tree.json", kTree},
      {"scenes/Test.json",
       R"({"nodes": [ {"template": "world/Tree", "overrides": {"Graphic/Part7#Probe": {"hp": 1}}} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/overrides/Graphic~1Part7#Probe: ",
     "no node 'Graphic/Part7' in template 'world/Tree'"},
    {"ChildrenIntoAMissingNode",
     {{"templates/world/Tree.json", kTree},
      {"scenes/Test.json", R"({"nodes": [ {"template": "world/Tree", "into": {"Graphic/Leaf": [ {"name": "A"} ]}} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/into/Graphic~1Leaf: ",
     "no node 'Graphic/Leaf' in template 'world/Tree'"},
    {"OverrideOfAMissingComponent",
     {{"templates/world/Tree.json", kTree},
      {"scenes/Test.json",
       R"({"nodes": [ {"template": "world/Tree", "overrides": {"Graphic/Part0#Probe": {"hp": 1}}} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/overrides/Graphic~1Part0#Probe: ",
     "'Graphic/Part0' of template 'world/Tree' has no component Probe"},
    {"DanglingReferenceInAnOverrideResolvesInTheScene",
     {{"templates/world/Tree.json", kTree},
      {"scenes/Test.json",
       R"({"nodes": [ {"template": "world/Tree", "overrides": {"Probe": {"target": {"node": "Graphic"}}}} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/overrides/Probe/target: ",
     "no node 'Graphic'"},
    {"BrokenTemplateUsedByAScene",
     {{"templates/world/Tree.json", R"({ "components": [ {"type": "Probe", "hp": 1.5} ] })"},
      {"scenes/Test.json", R"({"nodes": [ {"template": "world/Tree"} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/template: ",
     "template 'world/Tree' did not load: templates/world/Tree.json: /components/0/hp: expected a whole "
     "number"},
    {"TemplateContainingItself",
     {{"templates/A.json", R"({ "children": [ {"template": "B"} ] })"},
      {"templates/B.json", R"({ "children": [ {"template": "A"} ] })"}},
     Load::Template,
     "A",
     "templates/A.json: /children/0/template: ",
     "template 'B' did not load: templates/B.json: /children/0/template: template 'A' contains an instance "
     "of itself"},
    {"UnknownNodeKey",
     {{"scenes/Test.json", R"({"nodes": [ {"name": "A", "postion": [1, 2, 3]} ]})"}},
     Load::Scene,
     "Test",
     "scenes/Test.json: /nodes/0/postion: ",
     "unknown key 'postion'"},
    {"SceneNotInTheSceneList",
     {{"scenes/Elsewhere.json", R"({"nodes": []})"}},
     Load::Scene,
     "Elsewhere",
     "project.json: /scenes: ",
     "no scene 'Elsewhere'"},
};

// Nesting as deep as `levels`, around `inner`, in the shape `open`...`close` (children lists, plain lists).
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
    // With levels 2, open "[", an empty inner and close "]" the result is "[[]]".
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    // The closing text is repeated as given, not mirrored, so the caller passes it already in
    // closing order: "]}" for an opening that ends in an object and then a list.
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

// Values that crashed the loader, wrapped silently or became infinity; each is refused with its place.
const std::vector<ErrorCase> kExtremeCases = {
    {"DeeplyNestedChildren",
     {{"templates/Deep.json", Nested(10000, R"({"children": [)", "{}", "]}")}},
     Load::Template,
     "Deep",
     "templates/Deep.json: line 1, column ",
     "nested deeper than 64 levels"},
    {"DeeplyNestedListInAField",
     {{"templates/Deep.json",
       R"({"components": [{"type": "Probe", "parts": )" + Nested(5000, "[", "", "]") + "}]}"}},
     Load::Template,
     "Deep",
     "templates/Deep.json: line 1, column ",
     "nested deeper than 64 levels"},
    {"HugeDoubleForAWholeNumber",
     {{"templates/Thing.json", R"({"components": [{"type": "Probe", "hp": 1e30}]})"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/hp: ",
     "out of range"},
    {"HugerDoubleForAWholeNumber",
     {{"templates/Thing.json", R"({"components": [{"type": "Probe", "hp": 1e300}]})"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: line 1, column 41: ",
     "the number 1e300 is too large"},
    {"WholeNumberBeyondItsField",
     {{"templates/Thing.json", R"({"components": [{"type": "Probe", "hp": 3000000000}]})"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/hp: ",
     "the number 3000000000 is out of range"},
    {"SixtyFourBitNumberThatWouldWrap",
     {{"templates/Thing.json", R"({"components": [{"type": "Probe", "hp": 4294967303}]})"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/hp: ",
     "out of range"},
    {"NumberBelowItsField",
     {{"templates/Thing.json", R"({"components": [{"type": "Probe", "hp": -2147483649}]})"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: /components/0/hp: ",
     "out of range"},
    {"NumberBeyondADouble",
     {{"templates/Thing.json", "{\"components\": [\n  {\"type\": \"Probe\", \"speed\": 1e400}]}"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: line 2, column ",
     "the number '1e400' is too large"},
    {"NumberBeyondAFloat",
     {{"templates/Thing.json", "{\"components\": [\n  {\"type\": \"Probe\", \"speed\": 1e39}]}"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: line 2, column 30: ",
     "the number 1e39 is too large"},
    {"NumberJustBeyondAFloat",
     {{"templates/Thing.json", R"({"components": [{"type": "Probe", "speed": -3.5e38}]})"}},
     Load::Template,
     "Thing",
     "templates/Thing.json: line 1, column ",
     "is too large"},
    {"HugeValueInADataAsset",
     {{"data/items/Bad.json", R"({"type": "Item", "value": 1e20})"}},
     Load::Asset,
     "items/Bad",
     "data/items/Bad.json: /value: ",
     "out of range"},
    {"HugeCurveKey",
     {{"data/items/Bad.json", R"({"type": "Item", "curve": [[0, 1], [1, 3e38], [1e38, 1e39]]})"}},
     Load::Asset,
     "items/Bad",
     "data/items/Bad.json: line 1, column ",
     "too large"},
};

// Joins the assets folder fixture with a case as parameter, so each case runs with its own folder,
// database and engine.
class LoadErrors : public AuthoringTest, public ::testing::WithParamInterface<ErrorCase> {};

// Each branch of the switch makes the load fail and fetches the message; the comparison after it
// is shared by the three kinds.
TEST_P(LoadErrors, NameTheFileTheJsonPathAndTheProblem) {
    const ErrorCase& c = GetParam();
    // These add to the project.json that SetUp wrote. It lists only the scenes Test and Other,
    // which is why the scene Elsewhere is refused although its file exists.
    for (const auto& [path, text] : c.files) Write(path, text);
    Open();
    std::string message;
    switch (c.load) {
        case Load::Scene:
            EXPECT_FALSE(engine().Scenes().LoadScene(c.key));
            message = engine().Scenes().LastError();
            // A failed load must not leave part of the broken scene behind. No scene was loaded
            // before, so the active one has to be without roots.
            EXPECT_TRUE(engine().Scenes().ActiveScene().Roots().empty());
            break;
        case Load::Template:
            EXPECT_EQ(db().GetTemplate(c.key), nullptr);
            // Has to stop the test when the list is empty, because back() on an empty vector is
            // undefined.
            ASSERT_FALSE(db().Errors().empty());
            // The last entry is the one compared, so the file that was asked for has to report
            // after the files it pulls in. In TemplateContainingItself the message must start with
            // templates/A.json, not templates/B.json.
            message = db().Errors().back();
            break;
        case Load::Asset:
            EXPECT_EQ(db().Load(c.key), nullptr);
            ASSERT_FALSE(db().Errors().empty());
            message = db().Errors().back();
            break;
    }
    // The place is pinned to the very start of the message, while the problem may stand anywhere
    // in it, so wording around the fragment can change without breaking a case.
    EXPECT_THAT(message, StartsWith(c.where));
    EXPECT_THAT(message, HasSubstr(c.problem));
    // The engine keeps running on a failed load.
    engine().Frame(1.f / 60.f);
}

// The lambda turns the case's name into the test's suffix, so a failure shows up as a name such as
// BadJson instead of an index.
INSTANTIATE_TEST_SUITE_P(Authoring, LoadErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The limits show in which form is expected. 1e30 still fits a float, so it passes the parser and
// is refused at the field by its path, whereas 1e39 and 1e300 are refused while parsing, by line
// and column. 4294967303 is 2^32 + 7 and would become 7 if cut to 32 bits; -2147483649 is one
// below the smallest 32-bit int.
INSTANTIATE_TEST_SUITE_P(ExtremeValues, LoadErrors, ::testing::ValuesIn(kExtremeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three of the six files are broken, each in its own way: a syntax error, a value of the wrong
// type and a layer outside the range.
TEST_F(AuthoringTest, CheckingEverythingReportsOneMessagePerBrokenFile) {
    Write("data/items/Wood.json", R"({"type": "Item", "value": 2})");
    Write("data/items/Bad.json", R"({"type": "Item", "value": [})");
    // Good refers to the intact Wood, and the scene Test uses Good, so neither may be dragged into
    // the error list by the broken files beside them.
    Write("templates/Good.json", R"({"components": [{"type": "Probe", "item": {"asset": "items/Wood"}}]})");
    Write("templates/Broken.json", R"({"components": [{"type": "Probe", "label": 3}]})");
    Write("scenes/Test.json", R"({"nodes": [{"template": "Good"}]})");
    // Layers run from 0 to 31, so 40 parses as a number but is no layer.
    Write("scenes/Other.json", R"({"nodes": [{"name": "A", "layer": 40}]})");
    Open();
    std::string error;
    EXPECT_FALSE(db().LoadAll(error));
    // The exact count matters: a check that stopped at the first fault would give fewer, and one
    // that repeated a fault would give more. It is fatal, with the collected text printed to show
    // what was reported.
    ASSERT_EQ(db().Errors().size(), 3u) << error;
    // The three fragments are looked up in the same string, so LoadAll has to gather the messages
    // of all the broken files into it, not just the last one.
    EXPECT_THAT(error, HasSubstr("data/items/Bad.json: line 1"));
    EXPECT_THAT(error, HasSubstr("templates/Broken.json: /components/0/label: expected text, got a number"));
    EXPECT_THAT(error,
                HasSubstr("scenes/Other.json: /nodes/0/layer: expected a layer name or a number 0..31"));
    // An intact asset stays usable after a check that failed elsewhere.
    EXPECT_NE(db().Get<Item>("items/Wood"), nullptr);
}

// Open is not called here, so the fixture's engine pointer is still null and engine() must not be
// used in this test.
TEST_F(AuthoringTest, CheckingAGoodSetOfFilesPassesWithoutAnEngine) {
    // The item and the template refer to each other: Wood's pickup is the template pickups/Wood,
    // whose Probe holds the item Wood. The check has to get through this circle without failing or
    // recursing forever.
    Write("data/items/Wood.json", R"({"type": "Item", "value": 2, "pickup": {"template": "pickups/Wood"}})");
    Write("templates/pickups/Wood.json",
          R"({"components": [{"type": "Probe", "item": {"asset": "items/Wood"}}]})");
    Write("scenes/Test.json", R"({"nodes": [{"template": "pickups/Wood"}]})");
    Write("scenes/Other.json", R"({"nodes": []})");
    // A local database that hides the fixture's db() accessor, whose own pointer is not set in
    // this test.
    AssetDatabase db(root_.string());
    std::string error;
    EXPECT_TRUE(db.LoadAll(error)) << error;
    // Checking a template or scene must not run the probes' creation steps, which would have left
    // entries here.
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace holdout::testing
