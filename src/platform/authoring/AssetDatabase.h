// The run's authored data: data assets (assets/data/), templates (assets/templates/), scenes
// (assets/scenes/) and the project settings. It loads each file on first use, keeps what it
// loaded for the whole run, and owns every data asset and template. One per run; it must outlive
// the scenes that use its assets.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/authoring/Asset.h"
#include "platform/authoring/ProjectSettings.h"
#include "platform/authoring/Template.h"
#include "platform/authoring/TemplateSource.h"

namespace holdout {

struct TreeRecipe;

class AssetDatabase : public TemplateSource {
public:
    /// `assetsRoot` is the folder holding project.json, data/, templates/ and scenes/. A missing or
    /// broken project.json is an error (see Errors()); the defaults are used instead.
    explicit AssetDatabase(std::string assetsRoot);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// The database of this run; asserts when none exists.
    static AssetDatabase& Instance();
    static AssetDatabase* InstanceOrNull();

    const std::string& Root() const { return root_; }
    const ProjectSettings& Project() const { return project_; }

    /// The data asset assets/data/<key>.json ("items/Wood"), loaded on first use and shared after.
    /// Null if the file is missing or broken; the error is logged once and kept in Errors().
    Asset* Load(const std::string& key);
    /// As Load, and null (logged) if the asset is not a T.
    template <class T>
    T* Get(const std::string& key);
    /// The template assets/templates/<key>.json, checked by building it once; null as Load.
    const Template* GetTemplate(const std::string& key);

    /// The scene assets/scenes/<name>.json compiled and fully checked (built once in a place where
    /// nothing runs), ready to build. Null with the error if the scene is unlisted, missing or broken.
    std::shared_ptr<const TreeRecipe> PrepareScene(const std::string& name, std::string& error);

    /// Loads every data asset and template and checks every scene; false with every error (one per
    /// broken file, one per line) when any file is broken.
    bool LoadAll(std::string& error);
    /// A scene from JSON text, loadable by `name` as if it were assets/scenes/<name>.json and on
    /// the scene list.
    void AddScene(const std::string& name, std::string jsonText);
    /// Every template loaded so far, by key.
    std::vector<const Template*> LoadedTemplates() const;
    /// One message per file that failed to load, in the order they failed.
    const std::vector<std::string>& Errors() const { return errors_; }

    // ---- for the loaders: lookups that report the problem instead of logging it ----
    /// A data asset for a reference; one under construction resolves to itself (cycles are fine).
    Asset* ResolveAsset(const std::string& key, std::string& problem);
    /// A template for a reference. `forInstance`: its tree is needed now, so one still being
    /// compiled is a template that contains itself.
    Template* ResolveTemplate(const std::string& key, std::string& problem, bool forInstance) override;
    int LayerIndex(std::string_view name) const override { return project_.LayerIndex(name); }

private:
    enum class State { Loading, Loaded, Failed };
    struct AssetEntry {
        std::unique_ptr<Asset> asset;
        State state = State::Loading;
        bool missing = false;
        bool reported = false;
        std::string error;
    };
    struct TemplateEntry {
        std::unique_ptr<Template> object;
        State state = State::Loading;
        bool missing = false;
        bool reported = false;
        std::string error;
    };

    AssetEntry& LoadAssetEntry(const std::string& key);
    TemplateEntry& LoadTemplateEntry(const std::string& key);
    bool CheckByBuilding(TreeRecipe& recipe, std::string& error);
    void Report(const std::string& error, bool log = true);
    static void LogTypeMismatch(const std::string& key);

    std::string root_;
    ProjectSettings project_;
    std::map<std::string, AssetEntry> assets_;
    std::map<std::string, TemplateEntry> templates_;
    std::vector<std::string> errors_;
    std::map<std::string, std::string> extraScenes_;
    AssetDatabase* previous_ = nullptr;
};

template <class T>
T* AssetDatabase::Get(const std::string& key) {
    Asset* a = Load(key);
    if (!a) return nullptr;
    T* t = dynamic_cast<T*>(a);
    if (!t) LogTypeMismatch(key);
    return t;
}

}  // namespace holdout
