// The cost of the device services in the running Camp, headless: a sound event played through
// its pool once the pool has grown (the steady state reuses a source), a vibration click, and a
// reminder scheduling pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/DesktopVibration.h"
#include "platform/device/Notifications.h"
#include "platform/log/Log.h"
#include "services/AudioManager.h"
#include "services/AudioSourcePool.h"
#include "services/HyperAudioEvent_Random.h"
#include "services/LocalNotificationManager.h"
#include "services/VibrationManager.h"

namespace holdout {
namespace {

std::unique_ptr<Game> StartCamp(const char* folder) {
    Log::SetEcho(false);
    Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::remove_all(options.saveDir);
    auto game = std::make_unique<Game>(options);
    std::string error;
    if (!game->Start(error) || !game->LoadScene("Camp", error)) return nullptr;
    for (int i = 0; i < 30; ++i) game->Frame();
    return game;
}

void BM_SoundEventThroughItsPool(benchmark::State& state) {
    auto game = StartCamp("holdout-bench-sound");
    if (!game) {
        state.SkipWithError("the Camp did not start");
        return;
    }
    // A 5 ms click: each play has ended by the next, so the pool reuses one source.
    auto clip = AudioClip::FromSamples(std::vector<float>(441, 0.f), 2, 44100);
    HyperAudioEvent_Random event;
    event.clips = {clip.get()};
    event.volumeRange = {0.5f, 0.8f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(event.PlayClip());
        AudioMixer::Instance().Advance(0.01);
    }
    AudioSourcePool* pool = AudioManager::Pool(ClipType::sfx);
    state.counters["sources"] = pool ? static_cast<double>(pool->AllSource.size()) : 0.0;
}
BENCHMARK(BM_SoundEventThroughItsPool)->Unit(benchmark::kNanosecond);

void BM_VibrationClick(benchmark::State& state) {
    auto game = StartCamp("holdout-bench-vibration");
    if (!game) {
        state.SkipWithError("the Camp did not start");
        return;
    }
    game->Vibrator().SetLogging(false);
    for (auto _ : state) {
        VibrationManager::HEAVY_CLICK();
        if (game->Vibrator().PulseCount() > 4096) game->Vibrator().Reset();
    }
}
BENCHMARK(BM_VibrationClick)->Unit(benchmark::kNanosecond);

/// Takes the reminders and forgets them: the pass's own cost, without the desktop's file.
class DiscardingNotifications : public NotificationBackend {
public:
    bool DeleteChannel(const std::string&) override { return true; }
    void RegisterChannel(const NotificationChannel&) override {}
    void CancelAll() override {}
    void Send(const LocalNotification& n) override { benchmark::DoNotOptimize(n.fireTime); }
};

void BM_ReminderSchedulingPass(benchmark::State& state) {
    auto game = StartCamp("holdout-bench-reminders");
    LocalNotificationManager* manager = LocalNotificationManager::Instance.Get();
    if (!game || !manager) {
        state.SkipWithError("the Camp did not start");
        return;
    }
    Log::SetMinimumLevel(LogLevel::Warning);
    DiscardingNotifications discard;
    NotificationBackend* desktop = Notifications::Backend();
    Notifications::SetBackend(&discard);
    for (auto _ : state) manager->SetNotification_ScheduleRetuntion();
    Notifications::SetBackend(desktop);
    Log::SetMinimumLevel(LogLevel::Info);
    state.counters["reminders"] = static_cast<double>(manager->localNotifications.size());
}
BENCHMARK(BM_ReminderSchedulingPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
