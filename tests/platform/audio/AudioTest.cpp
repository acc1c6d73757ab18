/*
 * Tests sound playback from sources through the mixer to the output samples. In the basic fixture
 * the mixer advances only when Mix is called, so expected samples can be worked out exactly.
 * Further tests move it by engine frames, or open a device whose thread pulls blocks by itself.
 * The last part loads sound files through an asset database. The mixer is one shared instance, so
 * the fixtures open it before a test and close it afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

constexpr int kRate = 8000;

// A constant mono clip at the mixer's rate, so expected output is a plain sum of value times
// volume. The caller owns the clip; sources get a raw pointer to it.
std::unique_ptr<AudioClip> Flat(float value, int frames) {
    return AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(frames), value), 1, kRate);
}

// A mono mixer that only moves when the test mixes.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        mixer().Open({AudioBackend::Manual, kRate, 1, 256});
        // The volume is static and would otherwise carry over from whatever ran before.
        AudioListener::SetVolume(1.f);
    }
    void TearDown() override {
        mixer().Close();
        Log::SetEcho(true);
    }
    static AudioMixer& mixer() { return AudioMixer::Instance(); }
    AudioSource* Source(AudioClip* clip, float volume = 1.f) {
        auto* s = Node::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetVolume(volume);
        return s;
    }
    // Returns the next `frames` samples and moves the playing sounds on by as much, so successive
    // calls continue where the last one ended.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames));
        mixer().MixInto(out.data(), frames);
        return out;
    }

    // Declared before the engine and so destroyed after it: the clips outlive the sources that
    // point to them. 800 frames last 0.1 s.
    std::unique_ptr<AudioClip> quarter = Flat(0.25f, 800);
    std::unique_ptr<AudioClip> eighth = Flat(0.125f, 800);
    std::unique_ptr<AudioClip> loud = Flat(0.8f, 800);
    Engine engine;
};

TEST_F(AudioTest, PlayingSourcesSumScaledByVolumeAndClamp) {
    AudioSource* a = Source(quarter.get());
    AudioSource* b = Source(eighth.get(), 0.5f);
    a->Play();
    b->Play();
    EXPECT_FLOAT_EQ(Mix(16)[10], 0.25f + 0.0625f);

    Source(loud.get())->Play();
    Source(loud.get())->Play();
    // The sum would be 0.3125 + 1.6 = 1.9125; the output is limited to 1.
    EXPECT_FLOAT_EQ(Mix(16)[10], 1.f);
}

TEST_F(AudioTest, MuteSilencesASourceThatPlaysOn) {
    AudioSource* s = Source(quarter.get());
    s->SetMute(true);
    s->Play();
    // The muted sound still uses up its frames: 400 here, then 300 and 100 more, reach the clip's
    // 800.
    EXPECT_FLOAT_EQ(Mix(400)[0], 0.f);
    EXPECT_TRUE(s->IsPlaying());
    s->SetMute(false);
    EXPECT_FLOAT_EQ(Mix(300)[0], 0.25f);
    Mix(100);  // the clip's 800 frames are done, muted part included
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PlayOneShotOverlapsWhatTheSourcePlays) {
    AudioSource* s = Source(quarter.get());
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(eighth.get(), 0.5f);
    Mix(400);
    s->PlayOneShot(eighth.get());
    // Main 0.25, the first one-shot halfway through at 0.0625, the second one at 0.125.
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.25f + 0.0625f + 0.125f);
    s->Play();  // restarting the main clip leaves the one-shots playing
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.25f + 0.0625f + 0.125f);
    // The main clip and two one-shots; restarting the main clip replaced its voice and did not add
    // a fourth.
    EXPECT_EQ(mixer().VoiceCount(), 3u);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    // Stop ends the one-shots along with the main clip, so nothing is left to hear.
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.f);
}

TEST_F(AudioTest, NonLoopingSourceStopsAtTheEndOfItsClipAndALoopingOneWraps) {
    std::vector<float> ramp(100);
    // Each sample has its own value, so an output sample shows exactly which clip position it came
    // from.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.001f * static_cast<float>(i + 1);
    auto clip = AudioClip::FromSamples(ramp, 1, kRate);
    AudioSource* once = Source(clip.get());
    once->Play();
    // Leaves one of the 100 frames unplayed; the next block opens with that sample, 0.1, and then
    // falls silent.
    Mix(99);
    EXPECT_TRUE(once->IsPlaying());
    std::vector<float> tail = Mix(50);
    EXPECT_FLOAT_EQ(tail[0], 0.1f);
    EXPECT_FLOAT_EQ(tail[1], 0.f);
    EXPECT_FALSE(once->IsPlaying());

    AudioSource* looping = Source(clip.get());
    looping->SetLoop(true);
    looping->Play();
    std::vector<float> out = Mix(250);
    EXPECT_FLOAT_EQ(out[100], out[0]);
    // Output frame 249 lies two whole loops of 100 in, at clip frame 49.
    EXPECT_FLOAT_EQ(out[249], ramp[49]);
    EXPECT_TRUE(looping->IsPlaying());
}

// Headless runs move sounds on with the frame clock, so a half-second clip ends after half a
// second of frames whatever the machine's speed.
TEST_F(AudioTest, OnTheFrameClockASourceEndsAfterItsLengthInFrames) {
    // Opening again replaces the manual backend from SetUp, and engine frames now move the sound
    // on.
    mixer().Open({AudioBackend::FrameClock, kRate, 1, 256});
    // 4000 samples at 8000 a second are 0.5 s, or 30 frames at 60 a second.
    auto half = Flat(0.5f, kRate / 2);
    Node* node = Node::Create("Speaker");
    // The clip has to be in place before the source wakes, so the node stays off until it is set.
    node->SetActive(false);
    auto* s = node->AddComponent<AudioSource>();
    s->SetClip(half.get());
    node->SetActive(true);  // playOnAwake
    EXPECT_TRUE(s->IsPlaying());
    for (int i = 0; i < 29; ++i) engine.Frame(1.f / 60.f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 29.f / 60.f, 1e-3f);
    // Thirty frames come to 0.5 s. One frame is 8000/60, not a whole number of samples, so the
    // check is made one frame past that point.
    engine.Frame(1.f / 60.f);
    engine.Frame(1.f / 60.f);
    EXPECT_FALSE(s->IsPlaying());

    s->Play();
    node->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();  // not live: ignored
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, OpeningADeviceFallsBackToTheDummyDriverOrSilence) {
    AudioBackend used = mixer().Open({AudioBackend::Device, 44100, 2, 1024});
    // Which backend opens depends on the machine, so both outcomes are accepted; a driver name is
    // expected only with a device.
    if (used == AudioBackend::Device)
        EXPECT_FALSE(mixer().DriverName().empty());
    else
        EXPECT_EQ(used, AudioBackend::FrameClock);
    mixer().Close();
    // Closing goes back to the frame clock, whichever backend was in use.
    EXPECT_EQ(mixer().Backend(), AudioBackend::FrameClock);
    EXPECT_TRUE(mixer().DriverName().empty());
}

// A machine without a sound card (this one, CI) gets the dummy driver without the sound library
// printing its own errors about the missing card first: the first run shows only the game's line.
TEST_F(AudioTest, WithoutASoundCardTheDummyDriverOpensWithoutTheSoundLibraryComplaining) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // SetUp turned echo off, but this test reads the printed line, so it is on while the device
    // opens.
    Log::SetEcho(true);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    AudioBackend used = mixer().Open({AudioBackend::Device, 44100, 2, 1024});
    std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    Log::SetEcho(false);
    // With a real sound device the fallback message is not due, so there is nothing to check.
    if (used == AudioBackend::Device && mixer().DriverName() != "dummy")
        GTEST_SKIP() << "this machine has a sound device (" << mixer().DriverName() << ")";
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    EXPECT_NE(printed.find("audio: no sound device found; using the dummy driver"), std::string::npos)
        << printed;
}

// The real SDL path headless: the dummy driver pulls blocks from the mixer on its own thread.
// Each check waits for two blocks taken after the change, so the block read was mixed after it.
class DummyDriverTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The hint is in place only while the device opens; clearing it afterwards keeps the dummy
        // driver from being forced on later tests.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        used = mixer().Open({AudioBackend::Device, kRate, 1, 128});
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    /// A block mixed wholly after the call; empty if the driver stopped pulling.
    std::vector<float> FreshBlock() {
        std::vector<float> block;
        const uint64_t start = mixer().LastDeviceBlock(block);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The block after `start` may already have been in the making when the caller changed
        // something. The second one was begun after that, so it shows the change in full.
        while (mixer().LastDeviceBlock(block) < start + 2) {
            // A stalled driver ends the wait after ten seconds with an empty block, which AllEqual
            // rejects.
            if (std::chrono::steady_clock::now() > giveUp) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return block;
    }
    // Exact comparison works here because the expected levels, such as 0.3125 and 0.0625, are sums
    // of powers of two that a float holds without rounding. An empty block counts as a mismatch,
    // so a stopped driver fails the test.
    static bool AllEqual(const std::vector<float>& block, float value) {
        if (block.empty()) return false;
        for (float v : block)
            if (v != value) return false;
        return true;
    }
    AudioBackend used = AudioBackend::FrameClock;
};

TEST_F(DummyDriverTest, TwoSourcesMixAndAMutedOneFallsSilentWhilePlayingOn) {
    ASSERT_EQ(used, AudioBackend::Device);
    EXPECT_EQ(mixer().DriverName(), "dummy");
    AudioSource* a = Source(quarter.get());
    AudioSource* b = Source(eighth.get(), 0.5f);
    // The clips last 0.1 s and the device runs on its own clock, so without looping they could end
    // between two checks.
    a->SetLoop(true);
    b->SetLoop(true);
    EXPECT_TRUE(AllEqual(FreshBlock(), 0.f));
    a->Play();
    b->Play();
    EXPECT_TRUE(AllEqual(FreshBlock(), 0.25f + 0.0625f));
    b->SetMute(true);
    EXPECT_TRUE(AllEqual(FreshBlock(), 0.25f));
    a->SetMute(true);
    EXPECT_TRUE(AllEqual(FreshBlock(), 0.f));
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    b->SetMute(false);
    EXPECT_TRUE(AllEqual(FreshBlock(), 0.0625f));
    b->Stop();
    EXPECT_FALSE(b->IsPlaying());
}

class AudioClipAssetTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Clips are converted to the mixer's format, so it takes on 44100 Hz stereo before the
        // database loads them.
        mixer().Open({AudioBackend::Manual, 44100, 2, 1024});
        RegisterAudioTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-audio-XXXXXX").string();
        // mkdtemp writes the directory's final name into the string it is given, so it needs a
        // writable buffer.
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "audio");
        std::filesystem::create_directories(root / "data/audio");
        std::ofstream(root / "project.json") << R"({ "scenes": [], "layers": {"Default": 0} })";
    }
    void TearDown() override {
        // The database goes first, before its files are deleted and the mixer is closed.
        db.reset();
        std::filesystem::remove_all(root);
        AudioTest::TearDown();
    }
    std::filesystem::path root;
    std::unique_ptr<AssetDatabase> db;
};

TEST_F(AudioClipAssetTest, GameSoundsLoadConvertedToTheMixerFormat) {
    struct Sound {
        const char* name;
        float seconds;
    };
    // The expected lengths in seconds of the game's own sound files, which are copied into the
    // temporary project below.
    const Sound sounds[] = {{"footstep", 0.12f}, {"chop", 0.22f}, {"pickup", 0.15f}, {"coin", 0.35f}};
    for (const Sound& s : sounds) {
        std::filesystem::copy_file(
            std::filesystem::path(HOLDOUT_SOURCE_DIR) / "assets/audio" / (std::string(s.name) + ".wav"),
            root / "audio" / (std::string(s.name) + ".wav"));
        std::ofstream(root / "data/audio" / (std::string(s.name) + ".json"))
            << R"({ "type": "AudioClip", "file": "audio/)" << s.name << R"(.wav" })";
    }
    // Describes a sound file that is deliberately not copied, to provoke the load error checked at
    // the end.
    std::ofstream(root / "data/audio/missing.json")
        << R"({ "type": "AudioClip", "file": "audio/missing.wav" })";
    db = std::make_unique<AssetDatabase>(root.string());
    for (const Sound& s : sounds) {
        auto* clip = db->Get<AudioClip>(std::string("audio/") + s.name);
        ASSERT_NE(clip, nullptr) << s.name;
        EXPECT_EQ(clip->Name(), s.name);
        EXPECT_EQ(clip->Frequency(), 44100);
        EXPECT_EQ(clip->Channels(), 2);
        // Allows 2 ms of difference, as conversion and rounded file lengths need not match to the
        // sample.
        EXPECT_NEAR(clip->Length(), s.seconds, 2e-3f) << s.name;
    }
    EXPECT_EQ(db->Load("audio/missing"), nullptr);
    ASSERT_FALSE(db->Errors().empty());
    // The message must name the JSON file, the field inside it and the sound file that could not
    // be read.
    EXPECT_NE(db->Errors().back().find("data/audio/missing.json: /file: cannot load 'audio/missing.wav'"),
              std::string::npos)
        << db->Errors().back();
}

}  // namespace
}  // namespace holdout
