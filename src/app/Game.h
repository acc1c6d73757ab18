// One run of the game: opens the save, loads the authored data and the first scene, and runs the
// loop headless or in a window until the run's limit.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/Scenario.h"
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
class WorldAutopilot;
class PlayerProvider;
class ScenarioTimeline;
class InputRecorder;
class InputReplayer;
class ClockTape;
class DesktopAnalytics;
class DesktopVibration;
class DesktopNotifications;

class Game {
public:
    explicit Game(Options options);
    ~Game();
    /// The process exit code: 0 after a normal run, 1 when authored data is broken or a file cannot
    /// be written, kExitBadFile for a bad scenario or recording (nothing is written then),
    /// kExitSaveInUse when another running game holds the save folder, kExitReplayDeparted when a
    /// replay departs from its recording.
    int Run();
    static constexpr int kExitBadFile = 2;
    static constexpr int kExitSaveInUse = 3;
    static constexpr int kExitReplayDeparted = 4;

    // Driving the game from outside (tests, benchmarks): Start, LoadScene, then Frame by frame.
    /// Opens the save, the assets, the display the options ask for, input, UI and audio.
    bool Start(std::string& error);
    /// Loads a scene by name now (the first of the scene list when empty).
    bool LoadScene(const std::string& name, std::string& error);
    /// One frame of `deltaTime` seconds.
    void Frame(float deltaTime = 1.f / 60.f);
    /// The app goes to the background (focus lost, minimised) or comes back: every component
    /// hears it once per change; pausing checkpoints the save and holds the sound.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    Engine& GetEngine() { return *engine_; }
    AssetDatabase& Assets() { return *assets_; }
    PreferencesStore& Store() { return *store_; }
    /// The scripted pointer of headless, screenshot and autopilot runs; null in a played window.
    ScriptedInputBackend* Pointer() { return scriptedInput_.get(); }
    /// The world-playing bot of an --autopilot run; null otherwise.
    WorldAutopilot* Autopilot() { return worldAutopilot_.get(); }
    /// Null when headless.
    Renderer* GetRenderer() { return renderer_.get(); }
    const Options& GetOptions() const { return options_; }
    /// The desktop's stand-ins for the phone's vibrator and notification tray.
    DesktopVibration& Vibrator() { return *vibration_; }
    DesktopNotifications& NotificationTray() { return *notifications_; }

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
    /// The window lost or regained focus (or was minimised or restored).
    void WindowPaused(bool paused);
    /// Adds up how far the player walked, for the summary line.
    void TrackPlayer();
    std::string Summary(long long frames, double realSeconds) const;
    /// Reads and checks the scenario or recording the options name; false with the message.
    bool ReadRunFile(std::string& error);
    /// After every frame of a run: hashes every 60th frame, writes checkpoints.
    bool AfterFrame(std::string& error);
    /// The end of a run: the state dump, the recording, the replay's verdict. The exit code.
    int FinishRun(int code);
    /// The frame length is fixed (everything but a played window): the run can be replayed.
    bool FixedFrames() const;
    /// A replay's or a scenario's pauses and resumes that come before `frame`.
    void PlayScriptedPauses(long long frame);

    Options options_;
    int exitCode_ = 1;  ///< of a failed start
    /// The local clock's reading as the run began, when the run sets it (--now, a scenario's "now").
    std::optional<int64_t> clockStart_;
    std::unique_ptr<PreferencesStore> store_;
    std::unique_ptr<DesktopAnalytics> analytics_;
    std::unique_ptr<DesktopVibration> vibration_;
    std::unique_ptr<DesktopNotifications> notifications_;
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
    std::unique_ptr<WorldAutopilot> worldAutopilot_;
    PlayerProvider* playerProvider_ = nullptr;
    double playerWalked_ = 0.0;
    Vec3 lastPlayerPosition_{0.f};
    bool hasPlayerPosition_ = false;
    bool paused_ = false;

    std::optional<Scenario> scenario_;
    std::optional<Recording> replay_;
    std::unique_ptr<ScenarioTimeline> timeline_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<InputReplayer> replayer_;
    /// Between the local clock and its readers while a session is recorded or replayed.
    std::unique_ptr<ClockTape> clockTape_;
    size_t nextScriptedPause_ = 0;
    /// What --record writes: filled at start, the input and hashes added at the end.
    Recording recording_;
    uint64_t seed_ = 0;
    size_t nextCheckpoint_ = 0;
    size_t nextReplayHash_ = 0;
    /// The first frame whose hash differs from the recording's; 0 while they agree.
    long long divergedAt_ = 0;
    uint64_t divergedRecorded_ = 0, divergedReplayed_ = 0;
    size_t hashesChecked_ = 0;
    std::FILE* hashLog_ = nullptr;
};

/// Registers every component and data-asset type the authored data may name.
void RegisterAllTypes();

/// The default folders: the assets of the source tree, the user's save folder.
std::string DefaultAssetsDir();
std::string DefaultSaveDir();

}  // namespace holdout
