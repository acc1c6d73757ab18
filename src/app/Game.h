// One run of the game: opens the save, loads the authored data and the first scene, and runs the
// loop headless or in a window until the run's limit.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Engine;
class AssetDatabase;
class PreferencesStore;
class JsonSceneSource;
class GraphicsDevice;
class Renderer;
class UISystem;
class InputBackend;
class InputSystem;
class SdlInputBackend;
class ScriptedInputBackend;
class WalkAutopilot;
class PlayerProvider;
class DesktopAnalytics;

class Game {
public:
    explicit Game(Options options);
    ~Game();
    /// The process exit code: 0 after a normal run, 1 when authored data is broken, kExitSaveInUse when
    /// another running game holds the save folder.
    int Run();
    static constexpr int kExitSaveInUse = 3;

    // Driving the game from outside (tests, benchmarks): Start, LoadScene, then Frame by frame.
    /// Opens the save, the assets, the display the options ask for, input, UI and audio.
    bool Start(std::string& error);
    /// Loads a scene by name now (the first of the scene list when empty).
    bool LoadScene(const std::string& name, std::string& error);
    /// One frame of `deltaTime` seconds.
    void Frame(float deltaTime = 1.f / 60.f);

    Engine& GetEngine() { return *engine_; }
    AssetDatabase& Assets() { return *assets_; }
    PreferencesStore& Store() { return *store_; }
    /// The scripted pointer of headless, screenshot and autopilot runs; null in a played window.
    ScriptedInputBackend* Pointer() { return scriptedInput_.get(); }
    /// Null when headless.
    Renderer* GetRenderer() { return renderer_.get(); }
    const Options& GetOptions() const { return options_; }

private:
    bool Boot(std::string& error);
    int RunCheck();
    /// Opens the window, the offscreen target for a screenshot, or nothing (headless).
    void OpenDisplay();
    /// Input, UI, audio and the renderer around the engine.
    void StartFacilities();
    /// The frame loop until the run's limit, the window's close or the end of the screenshot.
    int Play();
    /// Hands the window's events to the input backend; false once the window is closed.
    bool PumpWindowEvents();
    /// Adds up how far the player walked, for the summary line.
    void TrackPlayer();
    std::string Summary(long long frames, double realSeconds) const;

    Options options_;
    int exitCode_ = 1;  ///< of a failed start
    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<DesktopAnalytics> analytics_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<JsonSceneSource> source_;

    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInputBackend> sdlInput_;
    std::unique_ptr<ScriptedInputBackend> scriptedInput_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<WalkAutopilot> autopilot_;
    PlayerProvider* playerProvider_ = nullptr;
    double playerWalked_ = 0.0;
    Vec3 lastPlayerPosition_{0.f};
    bool hasPlayerPosition_ = false;
};

/// Registers every component and data-asset type the authored data may name.
void RegisterAllTypes();

/// The default folders: the assets of the source tree, the user's save folder.
std::string DefaultAssetsDir();
std::string DefaultSaveDir();

}  // namespace holdout
