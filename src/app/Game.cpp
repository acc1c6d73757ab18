#include "app/Game.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <SDL.h>

#include <algorithm>

#include "app/ClockTape.h"
#include "app/InputRecorder.h"
#include "app/InputReplayer.h"
#include "app/ScenarioTimeline.h"
#include "app/StateDump.h"
#include "app/StoreJson.h"
#include "app/WalkAutopilot.h"
#include "app/WorldAutopilot.h"
#include "core/PlayerProvider.h"
#include "core/Pool.h"
#include "core/WorldNumber.h"
#include "platform/audio/AudioMixer.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonFile.h"
#include "platform/authoring/JsonSceneSource.h"
#include "platform/device/DesktopAnalytics.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/device/DesktopVibration.h"
#include "platform/device/LocalClock.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"
#include "workers/AwayEarnings.h"

namespace holdout {
namespace fs = std::filesystem;

// A working directory that holds assets/project.json wins over the source tree compiled in, so a
// game started beside its own assets uses those.
std::string DefaultAssetsDir() {
    if (fs::exists("assets/project.json")) return "assets";
#ifdef HOLDOUT_SOURCE_DIR
    return std::string(HOLDOUT_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

// An empty variable counts as unset; otherwise an empty XDG_DATA_HOME would put the save at
// "/holdout". With HOME=/home/a and no XDG_DATA_HOME the result is /home/a/.local/share/holdout.
std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/holdout";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/holdout";
    return "save";
}

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
    if (hashLog_) std::fclose(hashLog_);
    if (engine_) engine_->SendApplicationQuit();
    // Scenes end while every facility they use still exists; the facilities go before the engine.
    if (engine_) engine_->Scenes().ClearAll();
    autopilot_.reset();
    worldAutopilot_.reset();
    if (renderer_ && ui_) renderer_->RemoveTriangleList(&ui_->DrawList());
    ui_.reset();
    input_.reset();
    renderer_.reset();
    AudioMixer::Instance().Close();
    source_.reset();
    engine_.reset();
    device_.reset();
    recorder_.reset();
    replayer_.reset();
    if (clockTape_ && LocalClock::Tap() == clockTape_.get()) LocalClock::SetTap(nullptr);
    clockTape_.reset();
    timeline_.reset();
    sdlInput_.reset();
    scriptedInput_.reset();
    assets_.reset();
    if (store_) store_->Checkpoint();
    PreferencesStore::SetActive(nullptr);
    store_.reset();
    if (Analytics::Backend() == analytics_.get()) Analytics::SetBackend(nullptr);
    analytics_.reset();
    if (Vibration::Backend() == vibration_.get()) Vibration::SetBackend(nullptr);
    vibration_.reset();
    if (Notifications::Backend() == notifications_.get()) Notifications::SetBackend(nullptr);
    notifications_.reset();
    if (clockStart_) LocalClock::SetTestClock(std::nullopt);
    AwayEarnings::CardAllowed = true;
}

bool Game::Boot(std::string& error) {
    std::string assetsDir = options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir;
    std::string saveDir = options_.saveDir.empty() ? DefaultSaveDir() : options_.saveDir;
    // Checking the authored data leaves the player's save alone.
    // A scenario or a replay plays on a store in memory: the player's save is never touched.
    const bool fromFile = scenario_ || replay_;
    if (options_.check || fromFile) {
        store_ = PreferencesStore::InMemory();
    } else {
        std::string refusal;
        store_ = PreferencesStore::OpenFile(saveDir, &refusal, options_.fresh);
        if (!store_) {
            error = refusal + "; only one game plays a save at a time";
            exitCode_ = kExitSaveInUse;
            return false;
        }
    }
    PreferencesStore::SetActive(store_.get());
    if (scenario_) ApplyStoreEntries(scenario_->store, *store_);
    if (replay_) ApplyStoreEntries(replay_->store, *store_);
    // Design events go beside the save; checking the authored data, a scenario and a replay
    // record none.
    analytics_ =
        std::make_unique<DesktopAnalytics>(options_.check || fromFile ? fs::path() : fs::path(saveDir));
    Analytics::SetBackend(analytics_.get());
    // The desktop has no vibrator and no notification tray: pulses are logged and counted, the
    // reminders are written beside the save (a scenario, a replay and a check write none).
    vibration_ = std::make_unique<DesktopVibration>();
    Vibration::SetBackend(vibration_.get());
    notifications_ =
        std::make_unique<DesktopNotifications>(options_.check || fromFile ? fs::path() : fs::path(saveDir));
    Notifications::SetBackend(notifications_.get());

    // The one place a clock may seed the game: a run given no seed. A recording keeps the seed
    // it was played with.
    if (replay_)
        seed_ = replay_->seed;
    else if (options_.seed)
        seed_ = *options_.seed;
    else if (scenario_)
        seed_ = scenario_->seed;
    else
        seed_ = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed_);
    // The local clock of a run given a time (tests, tools) starts there and runs with game time.
    clockStart_ = options_.now ? options_.now : (scenario_ ? scenario_->now : std::nullopt);
    if (clockStart_) LocalClock::SetTestClock(*clockStart_);
    // What the workers made while away is made in every run, but the card greets only a player:
    // a scenario shows it when it asks for it, a replay never.
    AwayEarnings::CardAllowed = scenario_ ? scenario_->awayCard : !replay_;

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
    // Every template the scene needs has loaded with it: the pooled ones build their first
    // objects now rather than in the frame that first asks for one.
    scenes.SceneLoaded.Add([this](Scene&) { Pool::StockTemplates(assets_->LoadedTemplates()); });
    return true;
}

// Stops short of loading a scene. Unlike Run it reads no scenario or recording file, and a caller
// stepping Frame itself gets no hashes or checkpoints, since Play is what calls AfterFrame.
bool Game::Start(std::string& error) {
    if (!Boot(error)) return false;
    OpenDisplay();
    StartFacilities();
    return true;
}

int Game::Run() {
    std::string error;
    if (options_.FromFile() && !ReadRunFile(error)) {
        std::fprintf(stderr, "holdout: %s\n", error.c_str());
        return kExitBadFile;
    }
    if (!Boot(error)) {
        std::fprintf(stderr, "holdout: %s\n", error.c_str());
        return exitCode_;
    }
    if (options_.check) return RunCheck();
    std::string scene = options_.scene;
    if (scenario_ || replay_) {
        scene = scenario_ ? scenario_->scene : replay_->scene;
        if (!assets_->Project().HasScene(scene)) {
            std::string known;
            for (const auto& name : assets_->Project().Scenes()) known += (known.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "holdout: %s\n",
                         FormatLoadError(scenario_ ? options_.scenario : options_.replay, "/scene",
                                         "no scene '" + scene + "' in the scene list (" + known + ")")
                             .c_str());
            return kExitBadFile;
        }
    }
    if (!options_.record.empty()) {
        // What a replay starts from: the store as it is before the scene reads it.
        recording_.seed = seed_;
        recording_.store = store_->Entries();
    }
    // From here on every reading of the local clock is noted, or answered from the recording: a
    // replay sees the dates its session saw.
    if (replay_)
        clockTape_ = std::make_unique<ClockTape>(replay_->clock);
    else if (!options_.record.empty())
        clockTape_ = std::make_unique<ClockTape>();
    if (clockTape_) LocalClock::SetTap(clockTape_.get());
    OpenDisplay();
    StartFacilities();
    if (!LoadScene(scene, error)) {
        std::fprintf(stderr, "holdout: %s\n", error.c_str());
        return 1;
    }
    recording_.scene = engine_->Scenes().ActiveScene().Name();
    if (!options_.hashLog.empty()) {
        hashLog_ = std::fopen(options_.hashLog.c_str(), "w");
        if (!hashLog_) {
            std::fprintf(stderr, "holdout: cannot write %s\n", options_.hashLog.c_str());
            return 1;
        }
    }
    return Play();
}

// Fills scenario_ or replay_, and later code tests those rather than the option strings. When both
// options are given, the scenario is the one read.
bool Game::ReadRunFile(std::string& error) {
    const std::string& path = !options_.scenario.empty() ? options_.scenario : options_.replay;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    if (!options_.scenario.empty()) {
        ScenarioResult result = ParseScenario(text.str(), path);
        if (!result.scenario) {
            error = result.error;
            return false;
        }
        scenario_ = std::move(result.scenario);
    } else {
        RecordingResult result = ParseRecording(text.str(), path);
        if (!result.recording) {
            error = result.error;
            return false;
        }
        replay_ = std::move(result.recording);
    }
    return true;
}

// Depends on device_, so it is meaningful only after OpenDisplay; before that it is true for every
// run. A played window gives false, and the same window with a recording being made gives true.
bool Game::FixedFrames() const {
    return !device_ || device_->Offscreen() || scenario_ || replay_ || !options_.record.empty();
}

void Game::Frame(float deltaTime) {
    // Every set of one frame lands in one commit at its end: a kill loses at most the frame it
    // falls in, whole, and the store writes once a frame at most.
    PreferencesStore::Batch frameBatch;
    if (autopilot_) autopilot_->Tick();
    if (worldAutopilot_) worldAutopilot_->Tick();
    engine_->Frame(deltaTime);
    if (clockStart_) LocalClock::SetTestClock(*clockStart_ + static_cast<int64_t>(Time::GameTimeAsDouble()));
    TrackPlayer();
}

void Game::SetPaused(bool paused) {
    if (paused == paused_ || !engine_) return;
    paused_ = paused;
    // Before the frame that follows it: a replay pauses where the session did.
    if (!options_.record.empty())
        recording_.pauses.push_back({static_cast<long long>(Time::FrameCount()) + 1, paused});
    engine_->SendApplicationPause(paused);
    // Every set is durable already; the checkpoint folds the log into the store while the app
    // may yet be killed in the background.
    if (paused && store_) store_->Checkpoint();
    AudioMixer::Instance().SetPaused(paused);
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

// Leaves device_ null for a headless run, for a scenario or replay that did not ask for a window,
// and when the device cannot be created. Later steps read a null device_ as headless, so a missing
// display is never an error here.
void Game::OpenDisplay() {
    if (options_.headless || ((scenario_ || replay_) && !options_.window)) return;
    GraphicsDevice::Settings settings;
    settings.offscreen = !options_.screenshot.empty();
    std::string error;
    device_ = GraphicsDevice::Create(settings, error);
    if (!device_) {
        // Nobody can play without a screen: unless the run is driven already, the world's bot
        // plays it (`--headless` runs the bare game instead).
        const bool driven = options_.autopilot || options_.autopilotWalk || !options_.screenshot.empty() ||
                            scenario_ || replay_;
        if (!driven) {
            // Changing the option is enough to bring in the bot: StartFacilities runs next and
            // reads it when choosing the input.
            options_.autopilot = true;
            std::fprintf(stderr, "holdout: %s: the autopilot plays the world headless\n", error.c_str());
        } else {
            std::fprintf(stderr, "holdout: %s: running headless\n", error.c_str());
        }
        if (!options_.screenshot.empty())
            std::fprintf(stderr, "holdout: no screenshot is taken without a display\n");
        return;
    }
    Log::Info("drawing with ", device_->Description());
}

void Game::StartFacilities() {
    const bool window = device_ && !device_->Offscreen();
    glm::vec2 screen = device_ ? glm::vec2(device_->Width(), device_->Height()) : glm::vec2(540.f, 960.f);
    // A replay sees the screen it was recorded on, so every position means what it meant then.
    if (replay_) screen = glm::vec2(replay_->screen);
    recording_.screen = glm::ivec2(screen);
    InputBackend* backend = nullptr;
    if (replay_) {
        replayer_ = std::make_unique<InputReplayer>(replay_->events, replay_->screen);
        backend = replayer_.get();
    } else if (window && !options_.autopilot && !options_.autopilotWalk && !scenario_) {
        sdlInput_ = std::make_unique<SdlInputBackend>(device_->Window());
        backend = sdlInput_.get();
    } else {
        scriptedInput_ = std::make_unique<ScriptedInputBackend>();
        scriptedInput_->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        backend = scriptedInput_.get();
        if (options_.autopilot) {
            WorldAutopilot::Settings settings;
            settings.untilLevel = options_.autopilotUntil;
            settings.untilWorlds = options_.autopilotWorlds;
            settings.narrate = options_.autopilotLog;
            worldAutopilot_ =
                std::make_unique<WorldAutopilot>(*scriptedInput_, screen, *engine_, *assets_, settings);
        } else if (options_.autopilotWalk) {
            autopilot_ = std::make_unique<WalkAutopilot>(*scriptedInput_, screen);
        }
        if (scenario_)
            timeline_ = std::make_unique<ScenarioTimeline>(scenario_->timeline, *scriptedInput_, screen);
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>(*backend);
        backend = recorder_.get();
    }
    // Navigation builds on worker threads land in a frame the machine's speed does not choose.
    NavMesh::SetBuildsLandNextFrame(FixedFrames());
    // The joystick sizes itself from the screen when it is made, before the first input poll.
    Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    input_ = std::make_unique<InputSystem>(*backend, *engine_);
    ui_ = std::make_unique<UISystem>(*engine_);

    AudioSettings audio;
    audio.backend = window ? AudioBackend::Device : AudioBackend::FrameClock;
    AudioBackend opened = AudioMixer::Instance().Open(audio);
    if (window && opened != AudioBackend::Device) Log::Info("no sound device: running silent");

    if (!device_) return;
    renderer_ = std::make_unique<Renderer>(*device_);
    ui_->SetDrawEnabled(true);
    ui_->SetWorldToScreen([](const glm::vec3& world) {
        Camera* camera = Camera::Main();
        return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.f, 0.f, -1.f);
    });
    // The screen UI is drawn over the 3D scene, before the frame is shown.
    renderer_->AddTriangleList(&ui_->DrawList(), 500);
}

bool Game::LoadScene(const std::string& name, std::string& error) {
    SceneManager& scenes = engine_->Scenes();
    std::string scene = name;
    if (scene.empty()) {
        if (scenes.SceneList().empty()) {
            error = "assets/project.json lists no scenes";
            return false;
        }
        scene = scenes.SceneList().front();
    }
    if (!scenes.LoadScene(scene)) {
        error = scenes.LastError();
        return false;
    }
    return true;
}

void Game::WindowPaused(bool paused) {
    // A replay or a scenario pauses where its file says, not where the watching window does.
    if (scenario_ || replay_) return;
    SetPaused(paused);
}

void Game::PlayScriptedPauses(long long frame) {
    auto play = [&](const auto& pauses) {
        for (; nextScriptedPause_ < pauses.size() && pauses[nextScriptedPause_].frame <= frame;
             ++nextScriptedPause_)
            SetPaused(pauses[nextScriptedPause_].paused);
    };
    if (replay_) play(replay_->pauses);
    if (scenario_) play(scenario_->pauses);
}

bool Game::PumpWindowEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                WindowPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                WindowPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        WindowPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        WindowPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        if (sdlInput_) sdlInput_->HandleEvent(event);
    }
    return open;
}

int Game::Play() {
    const bool window = device_ && !device_->Offscreen();
    const bool screenshot = device_ && device_->Offscreen() && !options_.screenshot.empty();
    // Replayable: headless, screenshot, scenario, recorded and replayed runs step a fixed 1/60 s a
    // frame; only a played window follows the clock.
    const float fixedDt = 1.f / 60.f;
    long long maxFrames = options_.frames ? *options_.frames : -1;
    double maxSeconds = options_.seconds ? *options_.seconds : -1.0;
    if (scenario_ || replay_) {
        maxFrames = scenario_ ? scenario_->frames : replay_->frames;
    } else if (!options_.frames && !options_.seconds) {
        // Without a limit a headless run plays ten seconds and a screenshot waits a second and a
        // half; the world's bot plays until it is done or stuck.
        if (screenshot)
            maxFrames = 90;
        else if (!window && !worldAutopilot_)
            maxSeconds = 10.0;
    }
    auto start = std::chrono::steady_clock::now();
    auto last = start;
    long long frames = 0;
    int loadingFrames = 0;
    while ((maxFrames < 0 || frames < maxFrames) &&
           (maxSeconds < 0 || Time::GameTimeAsDouble() + 1e-9 < maxSeconds)) {
        float dt = fixedDt;
        if (window) {
            if (!PumpWindowEvents()) break;
        }
        if (window && !FixedFrames()) {
            // A target frame rate holds a played window back to it.
            if (const int fps = Time::TargetFrameRate(); fps > 0)
                std::this_thread::sleep_until(last +
                                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(1.0 / fps)));
            auto now = std::chrono::steady_clock::now();
            // A stall (a dragged window, a breakpoint) is not played as one long step.
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1e-4f, 0.1f);
            last = now;
        }
        bool lastFrame = maxFrames >= 0 && frames + 1 == maxFrames;
        if (screenshot && lastFrame) renderer_->RequestScreenshot(options_.screenshot);
        if (timeline_) timeline_->BeforeFrame(frames + 1);
        PlayScriptedPauses(frames + 1);
        if (options_.killWhileLoading > 0 && !assets_->Project().Scenes().empty() &&
            engine_->Scenes().ActiveScene().Name() == assets_->Project().Scenes().front() &&
            WorldNumber::Value() == options_.killWhileLoading && ++loadingFrames == 30) {
            std::fflush(stdout);
            ::raise(SIGKILL);
        }
        if (options_.killAtFrame && frames + 1 == *options_.killAtFrame) {
            // What was printed stays readable; nothing else is finished or written.
            std::fflush(stdout);
            ::raise(SIGKILL);
        }
        Frame(dt);
        ++frames;
        if (worldAutopilot_ && worldAutopilot_->GetOutcome() != WorldAutopilot::Outcome::Playing) break;
        std::string error;
        if (!AfterFrame(error)) {
            std::fprintf(stderr, "holdout: %s\n", error.c_str());
            return 1;
        }
    }
    recording_.frames = frames;
    if (screenshot && maxFrames < 0) renderer_->Screenshot(options_.screenshot);
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", Summary(frames, real).c_str());
    if (screenshot) std::printf("holdout: screenshot written to %s\n", options_.screenshot.c_str());
    int code = 0;
    if (worldAutopilot_) {
        std::fputs(worldAutopilot_->Report().c_str(), stdout);
        if (worldAutopilot_->GetOutcome() == WorldAutopilot::Outcome::Stuck) code = 1;
    }
    std::fflush(stdout);
    return FinishRun(code);
}

namespace {
/// "out/state.json" with checkpoint "tree" is "out/state.tree.json".
std::string CheckpointPath(const std::string& file, const std::string& name) {
    fs::path p(file);
    return (p.parent_path() / (p.stem().string() + "." + name + p.extension().string())).string();
}
}  // namespace

// Runs after each frame and counts by the engine's frame number. False ends the run with the
// message in `error`.
bool Game::AfterFrame(std::string& error) {
    const auto frame = static_cast<long long>(Time::FrameCount());
    // A scene loaded during play (the loading screen's world, a level change) that fails on its
    // authored data ends the run as a failed start does, rather than leaving it on the scene before.
    if (const std::string& failed = engine_->Scenes().LastError(); !failed.empty()) {
        error = failed;
        return false;
    }
    if (scenario_) {
        const auto& checkpoints = scenario_->checkpoints;
        // The cursor only moves forward, which relies on checkpoints being in frame order. With
        // checkpoints at 30, 30 and 90, frame 30 writes the first two and leaves the cursor on the
        // third.
        for (; nextCheckpoint_ < checkpoints.size() && checkpoints[nextCheckpoint_].frame <= frame;
             ++nextCheckpoint_) {
            if (options_.dumpState.empty()) continue;
            StateDump dump(*engine_, *assets_, *store_);
            if (!StateDump::WriteFile(CheckpointPath(options_.dumpState, checkpoints[nextCheckpoint_].name),
                                      dump.ToText(), error))
                return false;
        }
    }
    const bool hashes = !options_.record.empty() || replay_ || hashLog_;
    // At the fixed step this is one hash per second of game time, and none is computed when nobody
    // uses it.
    if (!hashes || frame % 60 != 0) return true;
    const uint64_t hash = StateDump(*engine_, *assets_, *store_).Hash();
    if (!options_.record.empty()) recording_.hashes.push_back({frame, hash});
    if (hashLog_) std::fprintf(hashLog_, "%lld %s\n", frame, HashToHex(hash).c_str());
    if (replay_) {
        const auto& recorded = replay_->hashes;
        // Walks the recorded hashes alongside the frames. With hashes at 60, 120 and 180, frame
        // 120 moves the cursor from 60 to 120 and compares there. hashesChecked_ counts
        // comparisons whether or not they agree; FinishRun needs that to spot a replay that
        // covered too little.
        while (nextReplayHash_ < recorded.size() && recorded[nextReplayHash_].frame < frame)
            ++nextReplayHash_;
        if (nextReplayHash_ < recorded.size() && recorded[nextReplayHash_].frame == frame) {
            ++hashesChecked_;
            // Only the first difference is kept, as later frames tend to differ as a consequence
            // of it.
            if (recorded[nextReplayHash_].hash != hash && divergedAt_ == 0) {
                divergedAt_ = frame;
                divergedRecorded_ = recorded[nextReplayHash_].hash;
                divergedReplayed_ = hash;
            }
        }
    }
    return true;
}

int Game::FinishRun(int code) {
    std::string error;
    if (!options_.dumpState.empty() &&
        !StateDump::WriteFile(options_.dumpState, StateDump(*engine_, *assets_, *store_).ToText(), error)) {
        std::fprintf(stderr, "holdout: %s\n", error.c_str());
        code = 1;
    }
    // The session is over: what the clock says from here (the quit's reminders) is no part of it.
    if (clockTape_) {
        if (!options_.record.empty()) recording_.clock = clockTape_->Readings();
        if (LocalClock::Tap() == clockTape_.get()) LocalClock::SetTap(nullptr);
    }
    if (!options_.record.empty()) {
        if (recorder_) recording_.events = recorder_->Events();
        if (!StateDump::WriteFile(options_.record, RecordingToText(recording_), error)) {
            std::fprintf(stderr, "holdout: %s\n", error.c_str());
            code = 1;
        }
    }
    if (replay_) {
        if (divergedAt_ != 0) {
            std::printf(
                "holdout: the replay departs from the recording at frame %lld (recorded %s, replayed %s)\n",
                divergedAt_, HashToHex(divergedRecorded_).c_str(), HashToHex(divergedReplayed_).c_str());
            if (code == 0) code = kExitReplayDeparted;
        } else if (hashesChecked_ < replay_->hashes.size()) {
            std::printf("holdout: the replay checked %zu of the recording's %zu state hashes\n",
                        hashesChecked_, replay_->hashes.size());
            if (code == 0) code = kExitReplayDeparted;
        } else {
            std::printf("holdout: the replay matches the recording: %zu state hashes agree\n",
                        hashesChecked_);
        }
    }
    if (hashLog_) {
        std::fclose(hashLog_);
        hashLog_ = nullptr;
    }
    return code;
}

void Game::TrackPlayer() {
    // Looked up once: the provider is a data asset and outlives every scene.
    if (!playerProvider_) playerProvider_ = assets_->Get<PlayerProvider>("player/PlayerProvider");
    PlayerProvider* provider = playerProvider_;
    PlayerController* player = provider ? provider->GetPlayerController() : nullptr;
    if (!player) {
        // Forgetting the position means that when a player appears again, perhaps in another
        // scene, the jump from the old spot is not counted as walking.
        hasPlayerPosition_ = false;
        return;
    }
    Vec3 position = player->GetNode()->Position();
    // The first frame with a player only notes where it stands. After that the straight distance
    // between frames is added: from (0, 0, 0) to (3, 0, 4) adds 5 m.
    if (hasPlayerPosition_) playerWalked_ += glm::length(position - lastPlayerPosition_);
    lastPlayerPosition_ = position;
    hasPlayerPosition_ = true;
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
    std::snprintf(
        line, sizeof line,
        "holdout: scene '%s', %lld frames, %.2f s of game time in %.2f s, %zu nodes, %zu components",
        engine_->Scenes().ActiveScene().Name().c_str(), frames, Time::GameTimeAsDouble(), realSeconds, nodes,
        components);
    std::string summary = line;
    if (playerWalked_ > 0.0) {
        std::snprintf(line, sizeof line, ", the player walked %.1f m", playerWalked_);
        summary += line;
    }
    if (renderer_) {
        const RenderStats& stats = renderer_->Stats();
        std::snprintf(line, sizeof line,
                      ", last frame: %d draw calls (%d shadow, %d quad, %d HUD and canvas), %d visible renderers",
                      stats.drawCalls, stats.shadowDrawCalls, stats.quadDrawCalls, stats.listDrawCalls,
                      stats.visibleRenderers);
        summary += line;
    }
    return summary;
}

}  // namespace holdout
