#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/time/Engine.h"

namespace holdout {
namespace fs = std::filesystem;

std::string DefaultAssetsDir() {
    if (fs::exists("assets/project.json")) return "assets";
#ifdef HOLDOUT_SOURCE_DIR
    return std::string(HOLDOUT_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/holdout";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/holdout";
    return "save";
}

namespace {
// A fresh start keeps the old save: it is moved aside under a timestamped name.
void SetSaveAside(const fs::path& saveDir) {
    fs::path db = saveDir / "prefs.db";
    std::error_code ec;
    if (!fs::exists(db, ec)) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = saveDir / (std::string("prefs.db") + suffix);
        if (fs::exists(from, ec)) fs::rename(from, saveDir / (std::string("prefs.db") + suffix + ".old-" + stamp), ec);
    }
    Log::Info("fresh start: the previous save was set aside as prefs.db.old-", stamp);
}
}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
    if (engine_) engine_->SendApplicationQuit();
    source_.reset();
    engine_.reset();
    assets_.reset();
    if (store_) store_->Checkpoint();
    PreferencesStore::SetActive(nullptr);
    store_.reset();
}

bool Game::Boot(std::string& error) {
    std::string assetsDir = options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir;
    std::string saveDir = options_.saveDir.empty() ? DefaultSaveDir() : options_.saveDir;
    if (options_.fresh) SetSaveAside(saveDir);
    store_ = PreferencesStore::OpenFile(saveDir);
    PreferencesStore::SetActive(store_.get());

    uint64_t seed = options_.seed ? *options_.seed
                                  : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);

    engine_ = std::make_unique<Engine>();
    RegisterAllTypes();
    assets_ = std::make_unique<AssetDatabase>(assetsDir);
    if (!assets_->Errors().empty()) {
        error = assets_->Errors().front();
        return false;
    }
    source_ = std::make_unique<JsonSceneSource>(*assets_);
    SceneManager& scenes = engine_->Scenes();
    scenes.SetSource(source_.get());
    scenes.SetSceneList(assets_->Project().Scenes());
    return true;
}

int Game::Run() {
    std::string error;
    if (!Boot(error)) {
        std::fprintf(stderr, "holdout: %s\n", error.c_str());
        return 1;
    }
    if (options_.check) return RunCheck();
    return RunHeadless();
}

int Game::RunCheck() {
    std::string error;
    if (!assets_->LoadAll(error)) {
        std::fprintf(stderr, "holdout: authored data has errors:\n%s\n", error.c_str());
        return 1;
    }
    std::printf("holdout: every authored file loads\n");
    return 0;
}

int Game::RunHeadless() {
    SceneManager& scenes = engine_->Scenes();
    std::string first = options_.scene;
    if (first.empty()) {
        if (scenes.SceneList().empty()) {
            std::fprintf(stderr, "holdout: assets/project.json lists no scenes\n");
            return 1;
        }
        first = scenes.SceneList().front();
    }
    if (!scenes.LoadScene(first)) {
        std::fprintf(stderr, "holdout: %s\n", scenes.LastError().c_str());
        return 1;
    }
    // Without a limit a headless run plays ten seconds of game time.
    const float dt = 1.f / 60.f;
    long long maxFrames = options_.frames ? *options_.frames : -1;
    double maxSeconds = options_.seconds ? *options_.seconds : (options_.frames ? -1.0 : 10.0);
    auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && (maxSeconds < 0 || Time::GameTimeAsDouble() + 1e-9 < maxSeconds)) {
        engine_->Frame(dt);
        ++frames;
    }
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", Summary(frames, real).c_str());
    return 0;
}

std::string Game::Summary(long long frames, double realSeconds) const {
    size_t nodes = 0, components = 0;
    std::vector<Node*> stack;
    for (auto& r : engine_->Scenes().ActiveScene().Roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        components += n->Components().size();
        for (auto& c : n->Children()) stack.push_back(c.get());
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "holdout: scene '%s', %lld frames, %.2f s of game time in %.2f s, %zu nodes, %zu components",
                  engine_->Scenes().ActiveScene().Name().c_str(), frames, Time::GameTimeAsDouble(), realSeconds, nodes,
                  components);
    return line;
}

}  // namespace holdout
