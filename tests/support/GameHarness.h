// The real game, headless, for end-to-end tests: the same start-up as the executable (every type,
// the asset database, physics, navigation, input, UI, audio on the frame clock), a preferences store
// on a temp file, a fixed seed, and a scripted pointer that plays gestures through the real input
// path. Restart() ends the run and starts a new one on the same save, as relaunching the app does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/time/Engine.h"

namespace holdout::testing {

class GameHarness : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        Log::SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        saveDir_ = std::filesystem::temp_directory_path() / "holdout-tests" / name;
        std::filesystem::remove_all(saveDir_);
    }
    void TearDown() override {
        game_.reset();
        std::filesystem::remove_all(saveDir_);
        Log::SetEcho(true);
    }

    /// Starts the game and loads `scene` (the first of the scene list when empty). `prepare` runs
    /// after the store opens and before the scene loads: set stored keys there.
    void Start(const std::string& scene = {}, const std::function<void(Game&)>& prepare = {}) {
        lastScene_ = scene;
        Options options;
        options.headless = !render_;
        options.screenshot = render_ ? (saveDir_ / "frame.png").string() : std::string();
        options.saveDir = saveDir_.string();
        options.seed = seed_;
        game_ = std::make_unique<Game>(options);
        std::string error;
        ASSERT_TRUE(game_->Start(error)) << error;
        for (const auto& [name, text] : snippets_) game_->Assets().AddScene(name, text);
        if (prepare) prepare(*game_);
        ASSERT_TRUE(game_->LoadScene(scene, error)) << error;
        Step();
    }
    /// A scene given as JSON text, loadable by `name` from now on (also after a restart).
    void AddScene(const std::string& name, const std::string& json) {
        snippets_.emplace_back(name, json);
        if (game_) game_->Assets().AddScene(name, json);
    }
    /// Ends the run (scenes end, the store checkpoints) and starts again on the same save.
    void Restart(const std::function<void(Game&)>& prepare = {}) {
        game_.reset();
        Start(lastScene_, prepare);
    }
    /// Draw offscreen (call before Start); without a display the test is skipped.
    void RenderOffscreen() { render_ = true; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game_->Frame(kFrame);
    }
    void RunFor(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// Steps until `done` holds, at most `seconds`; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    ScriptedInputBackend& Pointer() { return *game_->Pointer(); }
    /// The screen's size in pixels (y up), where gestures are laid out.
    glm::vec2 ScreenSize() const { return {540.f, 960.f}; }
    /// Runs the queued gestures to their end.
    void Play(float maxSeconds = 60.f) {
        RunUntil([this] { return Pointer().IsIdle(); }, maxSeconds);
    }

    AssetDatabase& Assets() { return game_->Assets(); }
    PreferencesStore& Store() { return game_->Store(); }
    Engine& GetEngine() { return game_->GetEngine(); }
    Game& GetGame() { return *game_; }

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

private:
    static Node* FindIn(Node& node, const std::string& name) {
        if (node.Name() == name) return &node;
        for (const auto& child : node.Children())
            if (Node* found = FindIn(*child, name)) return found;
        return nullptr;
    }

    std::unique_ptr<Game> game_;
    std::filesystem::path saveDir_;
    std::string lastScene_;
    std::vector<std::pair<std::string, std::string>> snippets_;
    bool render_ = false;
};

}  // namespace holdout::testing
