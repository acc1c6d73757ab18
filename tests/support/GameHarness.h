// The real game, headless, for end-to-end tests: the same start-up as the executable (every type,
// the asset database, physics, navigation, input, UI, audio on the frame clock), a preferences store
// on a temp file, a fixed seed, and a scripted pointer that plays gestures through the real input
// path. Restart() ends the run and starts a new one on the same save, as relaunching the app does.
// Each test saves in a temp folder of its own, removed when it ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "support/TestFolder.h"

namespace holdout::testing {

class GameHarness : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        Log::SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir_ = TestFolderPath(std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(saveDir_);
    }
    void TearDown() override {
        game_.reset();
        std::filesystem::remove_all(saveDir_);
        Log::SetEcho(true);
    }

    /// The first world of the game: what a test that names no scene plays. (The scene list opens
    /// with the loading screen; tests of it name "Loading".)
    static constexpr const char* kWorldScene = "Camp";

    /// Starts the game and loads `scene` (the first world when empty). `prepare` runs after the
    /// store opens and before the scene loads: set stored keys there.
    void Start(const std::string& scene = {}, const std::function<void(Game&)>& prepare = {}) {
        lastScene_ = scene.empty() ? std::string(kWorldScene) : scene;
        Open(prepare);
        if (HasFatalFailure()) return;
        LoadScene(lastScene_);
        if (HasFatalFailure()) return;
        Step();
    }
    /// Starts the game without loading a scene: the store, the assets and the facilities are
    /// there, the active scene is empty. `prepare` runs once the store is open.
    void Open(const std::function<void(Game&)>& prepare = {}) {
        game_.reset();
        Options options;
        options.headless = !render_;
        options.screenshot = render_ ? (saveDir_ / "frame.png").string() : std::string();
        options.assetsDir = assetsDir_;
        options.saveDir = saveDir_.string();
        options.seed = seed_;
        game_ = std::make_unique<Game>(options);
        std::string error;
        ASSERT_TRUE(game_->Start(error)) << error;
        for (const auto& [name, text] : snippets_) game_->Assets().AddScene(name, text);
        // Components that size themselves by the screen (the joystick's radii) read it as they
        // are created, before the first input poll reports it.
        const glm::vec2 screen = ScreenSize();
        Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        if (prepare) prepare(*game_);
    }
    /// Loads a scene into the running game now, as a scene change does (the first of the scene
    /// list when empty); no frame runs.
    void LoadScene(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(game_->LoadScene(scene, error)) << error;
    }
    /// A scene given as JSON text, loadable by `name` from now on (also after a restart).
    void AddScene(const std::string& name, const std::string& json) {
        snippets_.emplace_back(name, json);
        if (game_) game_->Assets().AddScene(name, json);
    }
    /// A scene file of the tests (under tests/), loadable by `name` as AddScene makes it.
    void AddSceneFile(const std::string& name, const std::string& file) {
        const std::string path = std::string(HOLDOUT_SOURCE_DIR) + "/tests/" + file;
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot read " << path;
        std::stringstream text;
        text << in.rdbuf();
        AddScene(name, text.str());
    }
    /// The test yard "TestWorld" (support/TestWorld.json: flat ground, a ramp, a step the player
    /// climbs and one it cannot, walls, the player and the follow camera). It is no scene of the
    /// game's list, so a test adds it before it starts it.
    void AddTestWorld() { AddSceneFile("TestWorld", "support/TestWorld.json"); }
    /// Ends the run (scenes end, the store checkpoints) and starts again on the same save.
    void Restart(const std::function<void(Game&)>& prepare = {}) {
        game_.reset();
        Start(lastScene_, prepare);
    }
    /// Ends the run (scenes end, the store checkpoints and closes), leaving the save to another game.
    void Stop() { game_.reset(); }
    /// Draw offscreen (call before Start); without a display the test is skipped.
    void RenderOffscreen() { render_ = true; }
    /// Load the authored data from `dir` instead of the game's assets folder (call before Start).
    void UseAssets(const std::filesystem::path& dir) { assetsDir_ = dir.string(); }
    /// This test's own temp folder: the save is in it, and whatever else a test writes there
    /// goes with it at the end.
    const std::filesystem::path& TestFolder() const { return saveDir_; }

    /// Frames of `frameTime_` seconds.
    void Step(int frames = 1) { Step(frames, frameTime_); }
    void Step(int frames, float deltaTime) {
        for (int i = 0; i < frames; ++i) game_->Frame(deltaTime);
    }
    void RunFor(float seconds) { Step(static_cast<int>(seconds / frameTime_ + 0.5f)); }
    /// Steps until `done` holds, at most `seconds`; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / frameTime_ + 0.5f); i < n; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    ScriptedInputBackend& Pointer() const { return *game_->Pointer(); }
    /// The screen's size in pixels (y up), where gestures are laid out.
    glm::vec2 ScreenSize() const { return {540.f, 960.f}; }
    /// Runs the queued gestures to their end.
    void Play(float maxSeconds = 60.f) {
        RunUntil([this] { return Pointer().IsIdle(); }, maxSeconds);
    }

    // The running game's parts (const: a helper that only looks may still reach them).
    AssetDatabase& Assets() const { return game_->Assets(); }
    PreferencesStore& Store() const { return game_->Store(); }
    Engine& GetEngine() const { return game_->GetEngine(); }
    Game& GetGame() const { return *game_; }

    /// The first node of this name in the active scene, searched depth first.
    Node* FindNode(const std::string& name) {
        for (const auto& root : GetEngine().Scenes().ActiveScene().Roots())
            if (Node* found = FindIn(*root, name)) return found;
        return nullptr;
    }
    template <class T>
    T* FindComponent() {
        for (const auto& root : GetEngine().Scenes().ActiveScene().Roots())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }

    uint64_t seed_ = 1;
    /// The length of a frame of Step, RunFor and RunUntil.
    float frameTime_ = kFrame;

private:
    static Node* FindIn(Node& node, const std::string& name) {
        if (node.Name() == name) return &node;
        for (const auto& child : node.Children())
            if (Node* found = FindIn(*child, name)) return found;
        return nullptr;
    }

    std::unique_ptr<Game> game_;
    std::filesystem::path saveDir_;
    std::string assetsDir_;
    std::string lastScene_;
    std::vector<std::pair<std::string, std::string>> snippets_;
    bool render_ = false;
};

}  // namespace holdout::testing
