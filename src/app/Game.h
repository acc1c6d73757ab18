// One run of the game: opens the save, loads the authored data and the first scene, and runs the
// loop headless or in a window until the run's limit.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace holdout {

class Engine;
class AssetDatabase;
class PreferencesStore;
class JsonSceneSource;

class Game {
public:
    explicit Game(Options options);
    ~Game();
    /// The process exit code: 0 after a normal run, 1 when authored data is broken.
    int Run();

private:
    bool Boot(std::string& error);
    int RunHeadless();
    int RunCheck();
    std::string Summary(long long frames, double realSeconds) const;

    Options options_;
    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<JsonSceneSource> source_;
};

/// Registers every component and data-asset type the authored data may name.
void RegisterAllTypes();

/// The default folders: the assets of the source tree, the user's save folder.
std::string DefaultAssetsDir();
std::string DefaultSaveDir();

}  // namespace holdout
