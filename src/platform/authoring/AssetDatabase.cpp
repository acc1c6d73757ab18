/*
 * Loads data assets, templates and scenes from JSON files under one root folder and keeps the
 * assets and templates by key, failures included, so each file is tried once. Load and GetTemplate
 * answer direct requests, while ResolveAsset and ResolveTemplate answer references and hand the
 * problem text back for the referring file's own error. An entry is stored before its content is
 * read, which lets references run in a circle. Templates and scenes are compiled into a recipe and
 * then built once as a check. Errors gather in errors_, which LoadAll turns into one text.
 */
#include "platform/authoring/AssetDatabase.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/JsonFile.h"
#include "platform/authoring/TreeBuilder.h"
#include "platform/authoring/TreeCompiler.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout {

namespace {

AssetDatabase* gInstance = nullptr;

// Keys are plain relative paths, so a key can never reach outside its folder.
bool ValidKey(const std::string& key) {
    if (key.empty() || key.front() == '/' || key.back() == '/' || key.find('\\') != std::string::npos)
        return false;
    // Checks each part between slashes: "items/Wood" gives "items" and "Wood", while "a//b" fails
    // on its empty middle part. For the last part slash becomes key.size(), so start ends up one
    // past the size and the loop stops.
    size_t start = 0;
    while (start <= key.size()) {
        size_t slash = key.find('/', start);
        if (slash == std::string::npos) slash = key.size();
        std::string_view part(key.data() + start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Field readers of a data asset: it has no node tree, so node and component references are errors.
class AssetFieldContext final : public LoadContext {
public:
    AssetFieldContext(AssetDatabase& db, const std::string& file) : db_(db), file_(file) {}
    std::string error;

    void Error(const std::string& jsonPath, const std::string& message) override {
        // Only the first error is kept; reading may go on after it, but the asset fails all the
        // same.
        if (error.empty()) error = FormatLoadError(file_, jsonPath, message);
    }
    void DeferNode(const std::string& jsonPath, const std::string&,
                   std::function<void(Node*)> assign) override {
        Error(jsonPath, "a data asset has no nodes to refer to");
        // The field still gets its answer, a null node, although the load is already marked as
        // failed.
        assign(nullptr);
    }
    void DeferComponent(const std::string& jsonPath, const std::string&, const std::string&,
                        std::function<bool(Component*)>, const std::string&) override {
        Error(jsonPath, "a data asset has no components to refer to");
    }
    Asset* FindAsset(const std::string& jsonPath, const std::string& key) override {
        std::string problem;
        Asset* a = db_.ResolveAsset(key, problem);
        if (!a) Error(jsonPath, problem);
        return a;
    }
    Template* FindTemplate(const std::string& jsonPath, const std::string& key) override {
        std::string problem;
        // Passing false for forInstance lets a field point at a template that is still loading;
        // only its address is needed here, not its content.
        Template* t = db_.ResolveTemplate(key, problem, false);
        if (!t) Error(jsonPath, problem);
        return t;
    }
    int LayerIndex(const std::string& jsonPath, const std::string& name) override {
        int layer = db_.Project().LayerIndex(name);
        if (layer < 0) Error(jsonPath, "unknown layer '" + name + "' (project.json names no such layer)");
        return layer;
    }

private:
    AssetDatabase& db_;
    // Held by reference, so the caller's file string must outlive this context. In LoadAssetEntry
    // both are locals, with the string declared first.
    const std::string& file_;
};

// Lists the keys of all .json files below dir: "items/Wood.json" becomes "items/Wood", the last
// five characters being the extension. A folder that does not exist gives an empty list, and an
// error during the walk ends it with the keys found so far. The result is sorted because directory
// order is unspecified, and load order decides the order of the reported errors.
std::vector<std::string> JsonKeysUnder(const std::filesystem::path& dir) {
    std::vector<std::string> keys;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return keys;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::string rel = std::filesystem::relative(it->path(), dir, ec).generic_string();
        keys.push_back(rel.substr(0, rel.size() - 5));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// The newest database becomes the current one and remembers the one before it, so a second
// database can take over for a while and its destructor hands the role back. A project file that
// does not load is reported, not thrown, and the object is still constructed.
AssetDatabase::AssetDatabase(std::string assetsRoot) : root_(std::move(assetsRoot)), previous_(gInstance) {
    gInstance = this;
    std::string error;
    if (!project_.Load(root_, error)) Report(error);
}

AssetDatabase::~AssetDatabase() {
    // Templates first: their prototypes hold components that point at data assets.
    templates_.clear();
    assets_.clear();
    if (gInstance == this) gInstance = previous_;
}

AssetDatabase& AssetDatabase::Instance() {
    assert(gInstance && "no asset database: construct a holdout::AssetDatabase first");
    return *gInstance;
}

AssetDatabase* AssetDatabase::InstanceOrNull() {
    return gInstance;
}

// Keeps each distinct error text once in errors_, but logs on every call that asks for it.
// PrepareScene passes false for log because its caller receives the error text as well.
void AssetDatabase::Report(const std::string& error, bool log) {
    if (std::find(errors_.begin(), errors_.end(), error) == errors_.end()) errors_.push_back(error);
    if (log) Log::Error(error);
}

void AssetDatabase::LogTypeMismatch(const std::string& key) {
    Log::Error("data asset '", key, "' is not of the type the caller asked for");
}

// ---- data assets ---------------------------------------------------------------------------

AssetDatabase::AssetEntry& AssetDatabase::LoadAssetEntry(const std::string& key) {
    // A key seen before returns its entry as it stands: loaded, failed, or still being read
    // further up the call stack. That last case is what stops two assets that refer to each other
    // from loading forever.
    auto [it, inserted] = assets_.try_emplace(key);
    AssetEntry& e = it->second;
    if (!inserted) return e;
    const std::string file = "data/" + key + ".json";
    // Marks the entry as failed for good, since later calls find it and do not read the file
    // again. Broken files are reported here; missing ones are left to Load, so a mere reference to
    // a missing file shows up only as the referring file's error.
    auto fail = [&](const std::string& error, bool missing) -> AssetEntry& {
        e.state = State::Failed;
        e.error = error;
        e.missing = missing;
        if (!missing) Report(error);
        return e;
    };
    // A malformed key is treated like a missing file, and the check comes before the key is used
    // to open anything.
    if (!ValidKey(key)) return fail(file + ": not a valid asset key (a path under data/ without '..')", true);
    Json doc;
    std::string error;
    bool missing = false;
    if (!ReadJsonFile(std::filesystem::path(root_) / file, file, doc, error, missing))
        return fail(error, missing);
    try {
        if (!doc.is_object())
            return fail(FormatLoadError(file, "", "expected an object, got " + JsonTypeName(doc)), false);
        auto type = doc.find("type");
        if (type == doc.end()) return fail(FormatLoadError(file, "", "a data asset needs a \"type\""), false);
        if (!type->is_string())
            return fail(
                FormatLoadError(file, "/type", "expected an asset type name, got " + JsonTypeName(*type)),
                false);
        const AssetTypeInfo* info = TypeRegistry::Instance().FindAsset(type->get<std::string>());
        if (!info)
            return fail(
                FormatLoadError(file, "/type", "unknown asset type '" + type->get<std::string>() + "'"),
                false);
        // Stored before the fields are read: an asset that refers back to this one gets this object.
        e.asset = info->factory();
        e.asset->assetKey_ = key;
        AssetFieldContext ctx(*this, file);
        // References in the fields load their targets from inside this call. If A names B and B
        // names A, B receives A's address while A is half read, and B's OnLoaded runs before A's.
        // B may therefore keep the pointer but cannot count on A's fields yet.
        ReadFields(*info->schema, info->cast(e.asset.get()), doc, ctx, "", {"type"});
        if (!ctx.error.empty()) return fail(ctx.error, false);
        // Set before OnLoaded, so a load of the same key from there gets the finished asset. An
        // exception out of OnLoaded still turns the entry into a failed one.
        e.state = State::Loaded;
        e.asset->OnLoaded();
    } catch (const std::exception& ex) {
        return fail(FormatLoadError(file, "", std::string("cannot be read: ") + ex.what()), false);
    }
    return e;
}

// Returns null for a failed asset. While the asset is still being read it returns the unfinished
// object, which happens only to calls made from within that load.
Asset* AssetDatabase::Load(const std::string& key) {
    AssetEntry& e = LoadAssetEntry(key);
    if (e.state != State::Failed) return e.asset.get();
    // A missing file is the caller's mistake, so it is reported when asked for, once.
    if (e.missing && !e.reported) Report(e.error);
    e.reported = true;
    return nullptr;
}

// Same lookup as Load, but a missing file is not reported here. The problem text goes to the
// caller, which can add the place in the JSON that made the reference.
Asset* AssetDatabase::ResolveAsset(const std::string& key, std::string& problem) {
    AssetEntry& e = LoadAssetEntry(key);
    if (e.state != State::Failed) return e.asset.get();
    problem = e.missing ? "no asset '" + key + "' (data/" + key + ".json does not exist)"
                        : "asset '" + key + "' did not load: " + e.error;
    return nullptr;
}

// ---- templates -----------------------------------------------------------------------------

AssetDatabase::TemplateEntry& AssetDatabase::LoadTemplateEntry(const std::string& key) {
    auto [it, inserted] = templates_.try_emplace(key);
    TemplateEntry& e = it->second;
    if (!inserted) return e;
    const std::string file = "templates/" + key + ".json";
    auto fail = [&](const std::string& error, bool missing) -> TemplateEntry& {
        e.state = State::Failed;
        e.error = error;
        e.missing = missing;
        // Drops the content but keeps the Template object, because fields read during the load may
        // already hold its address.
        if (e.object) e.object->data.reset();
        if (!missing) Report(error);
        return e;
    };
    if (!ValidKey(key))
        return fail(file + ": not a valid template key (a path under templates/ without '..')", true);
    // The object exists from the start, so a field that names this template while it loads (a
    // spawner that spawns its own kind) gets the final address.
    e.object = std::make_unique<Template>();
    e.object->assetKey_ = key;
    auto doc = std::make_shared<Json>();
    std::string error;
    bool missing = false;
    if (!ReadJsonFile(std::filesystem::path(root_) / file, file, *doc, error, missing))
        return fail(error, missing);
    auto data = std::make_shared<Template::Data>();
    data->database = this;
    // The last segment of the key names the template: "units/Wolf" gives "Wolf", and a key without
    // a slash is used whole.
    std::string name = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
    // The object's data stays null while this runs. ResolveTemplate relies on that to recognise a
    // template that is asked to contain itself, directly or through another template.
    if (!TreeCompiler(*this, data->recipe).CompileTemplate(doc, file, name, error)) return fail(error, false);
    // From here on the template counts as having content, even during the check build; if the
    // check fails, fail takes the data away again.
    e.object->data = data;
    if (!CheckByBuilding(data->recipe, error)) return fail(error, false);
    e.state = State::Loaded;
    return e;
}

// Reports a missing file once, on the first direct request; a template that failed for another
// reason was already reported while loading.
const Template* AssetDatabase::GetTemplate(const std::string& key) {
    TemplateEntry& e = LoadTemplateEntry(key);
    if (e.state != State::Failed) return e.object.get();
    if (e.missing && !e.reported) Report(e.error);
    e.reported = true;
    return nullptr;
}

Template* AssetDatabase::ResolveTemplate(const std::string& key, std::string& problem, bool forInstance) {
    TemplateEntry& e = LoadTemplateEntry(key);
    if (e.state == State::Failed) {
        problem = e.missing ? "no template '" + key + "' (templates/" + key + ".json does not exist)"
                            : "template '" + key + "' did not load: " + e.error;
        return nullptr;
    }
    // An instance needs the template's content, which is absent until compiling has finished. A
    // plain reference passes false and gets the address even then.
    if (forInstance && !e.object->data) {
        problem = "template '" + key + "' contains an instance of itself";
        return nullptr;
    }
    return e.object.get();
}

// ---- scenes and checks ---------------------------------------------------------------------

std::vector<const Template*> AssetDatabase::LoadedTemplates() const {
    std::vector<const Template*> out;
    // Failed entries stay in the map with an object but no data, so the state has to be tested as
    // well as the pointer.
    for (const auto& [key, e] : templates_)
        if (e.state == State::Loaded && e.object) out.push_back(e.object.get());
    return out;
}

bool AssetDatabase::CheckByBuilding(TreeRecipe& recipe, std::string& error) {
    // Field values and references are checked by building the tree once where nothing runs;
    // building it again later from the same recipe cannot fail for reasons in the data.
    Engine* engine = Engine::CurrentOrNull();
    // Declared outside the branch so that the temporary scene lives until the build is done; it is
    // freed on return, together with the nodes built in it.
    std::unique_ptr<Scene> local;
    Scene* scene = nullptr;
    if (engine) {
        scene = &engine->Scenes().HoldingScene();
    } else {
        local = std::make_unique<Scene>("Check", false);
        scene = local.get();
    }
    std::vector<Node*> roots;
    bool ok = TreeBuilder(*this, recipe, true).Build({scene, nullptr}, roots, error);
    // With an engine the check's nodes go with the frame's other destroys (flushing them here
    // would free objects mid-frame); without one the local scene frees them.
    if (ok && engine)
        for (Node* r : roots) engine->Destroy(r);
    // The verdict is stored in the recipe itself, which is why the recipe is taken by non-const
    // reference.
    recipe.checked = ok;
    return ok;
}

// Returns a checked recipe, or null with the reason in error. Nothing is cached, so each call
// reads and compiles the scene again. Scenes added as text come first and hide a project scene of
// the same name; they need no entry in the project's list.
std::shared_ptr<const TreeRecipe> AssetDatabase::PrepareScene(const std::string& name, std::string& error) {
    if (auto extra = extraScenes_.find(name); extra != extraScenes_.end()) {
        // A scene given as text (tests, tools): compiled like a file of its own name.
        const std::string label = "scenes/" + name + ".json";
        auto doc = std::make_shared<Json>();
        auto recipe = std::make_shared<TreeRecipe>();
        if (!ParseJsonText(extra->second, label, *doc, error) ||
            !TreeCompiler(*this, *recipe).CompileScene(doc, label, error) ||
            !CheckByBuilding(*recipe, error)) {
            Report(error, false);
            return nullptr;
        }
        return recipe;
    }
    if (!project_.HasScene(name)) {
        error = "project.json: /scenes: the scene list has no scene '" + name + "'";
        Report(error, false);
        return nullptr;
    }
    const std::string file = "scenes/" + name + ".json";
    if (!ValidKey(name)) {
        error = file + ": not a valid scene name";
        Report(error, false);
        return nullptr;
    }
    auto doc = std::make_shared<Json>();
    bool missing = false;
    auto recipe = std::make_shared<TreeRecipe>();
    // The steps run left to right and stop at the first failure, so error holds the message of the
    // step that failed and no later step sees incomplete input.
    if (!ReadJsonFile(std::filesystem::path(root_) / file, file, *doc, error, missing) ||
        !TreeCompiler(*this, *recipe).CompileScene(doc, file, error) || !CheckByBuilding(*recipe, error)) {
        Report(error, false);
        return nullptr;
    }
    return recipe;
}

// Only stores the text, replacing an earlier one of the same name; mistakes in it surface when
// PrepareScene compiles it.
void AssetDatabase::AddScene(const std::string& name, std::string jsonText) {
    extraScenes_[name] = std::move(jsonText);
}

// Loads everything so that all problems show up in one pass instead of stopping at the first. The
// results of the single loads can be ignored because each failure lands in errors_. That list also
// holds errors from before this call, such as a project file that did not load, so the answer
// covers the database's whole life so far. Text scenes are covered only if the project lists their
// name.
bool AssetDatabase::LoadAll(std::string& error) {
    for (const auto& key : JsonKeysUnder(std::filesystem::path(root_) / "data")) Load(key);
    for (const auto& key : JsonKeysUnder(std::filesystem::path(root_) / "templates")) GetTemplate(key);
    std::string ignored;
    for (const auto& name : project_.Scenes()) PrepareScene(name, ignored);
    error.clear();
    for (const auto& e : errors_) {
        if (!error.empty()) error += '\n';
        error += e;
    }
    return errors_.empty();
}

}  // namespace holdout
