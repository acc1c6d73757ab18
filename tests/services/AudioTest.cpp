// Sound events through the audio manager's pools, on the frame-clock mixer the headless game
// runs: sources are made only when none is free and reused after, cycles cycle, the sound switch
// silences everything, the mute switch only the global one-shot source.
#include <memory>
#include <set>
#include <vector>

#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "services/AnimationAudioPlayer.h"
#include "services/AudioManager.h"
#include "services/AudioPlayer.h"
#include "services/AudioSourcePool.h"
#include "services/HyperAudioEvent_Random.h"
#include "services/HyperAudioEvent_Sequenced.h"
#include "services/HyperAudioEvent_Simple.h"
#include "services/HyperAudioEvent_loop.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

// Fixture for the sound tests. Sounds run on the frame clock, so a clip ends only as frames are
// stepped: plays made with no Step between them overlap, and RunFor is what lets them finish.
class Audio : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Start("Camp");
        ASSERT_NE(AudioManager::instance.Get(), nullptr);
    }
    /// A silent clip of `seconds`.
    AudioClip* Clip(float seconds) {
        // The cast to whole frames comes before the doubling for stereo, so the buffer holds
        // complete left and right pairs: 0.5 s gives 22050 frames and 44100 floats.
        clips_.push_back(AudioClip::FromSamples(
            std::vector<float>(static_cast<size_t>(seconds * 44100.f) * 2, 0.f), 2, 44100));
        // The raw pointer stays valid when the vector grows, since only the unique_ptrs move and
        // not the clips.
        return clips_.back().get();
    }
    static AudioSourcePool* Sfx() { return AudioManager::Pool(ClipType::sfx); }
    /// The clips the sfx pool plays now.
    static std::set<std::string> PlayingSfx() {
        std::set<std::string> names;
        // Callers may ask before the sfx pool exists; a null pool counts as nothing playing.
        if (AudioSourcePool* pool = Sfx())
            for (const auto& s : pool->AllSource)
                if (s && s->IsPlaying() && s->Clip()) names.insert(s->Clip()->Name());
        return names;
    }

    // Owns the clips until the fixture is destroyed. That comes after TearDown has ended the game,
    // so a source still playing one is not left with a dangling pointer.
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

TEST_F(Audio, WalkingToATreeAndChoppingItPlaysStepsAndChopsThroughPooledSources) {
    std::set<std::string> heard;
    size_t most = 0;
    // The player walks from the start to the trees west of the shelter and harvests there.
    Pointer().Press(kMiddle);
    Pointer().MoveTo(kMiddle + Vec2(-220.f, 173.f));
    // At most 300 frames, 5 s. The names are gathered every frame because a short sound can start
    // and end between sparser looks.
    for (int i = 0; i < 60 * 5; ++i) {
        Step();
        for (const auto& name : PlayingSfx()) heard.insert(name);
        if (Sfx()) most = std::max(most, Sfx()->AllSource.size());
        // Far enough west to let go. If the player never gets here the loop just runs out, and the
        // chop check below reports it.
        if (Position().x < -6.9f) break;
    }
    Pointer().Release();
    for (int i = 0; i < 60 * 4; ++i) {
        Step();
        for (const auto& name : PlayingSfx()) heard.insert(name);
        if (Sfx()) most = std::max(most, Sfx()->AllSource.size());
    }
    EXPECT_TRUE(heard.count("footstep") || heard.count("footstep2")) << "steps while walking";
    EXPECT_TRUE(heard.count("chop")) << "swings that land";
    ASSERT_NE(Sfx(), nullptr);
    // A handful of sounds overlap at most: the pool reuses its sources instead of growing per play.
    EXPECT_LE(Sfx()->AllSource.size(), 6u);
    // `most` is the peak seen on any frame, so equality means the pool still holds as many sources
    // as at its largest.
    EXPECT_EQ(Sfx()->AllSource.size(), most);
}

TEST_F(Audio, OverlappingEffectsGrowThePoolOnceAndALaterPlayReusesASource) {
    AudioClip* shortClip = Clip(0.1f);
    // No frame runs between the three plays, so none has finished and each needs a source of its
    // own.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(AudioManager::PlayClip(shortClip, ClipType::sfx, 1.f, false), nullptr);
    const size_t made = Sfx()->AllSource.size();
    EXPECT_GE(made, 3u);
    EXPECT_EQ(Sfx()->PlayingCount(), 3);
    // 18 frames, well past the 0.1 s clip, so all three sources are free again.
    RunFor(0.3f);
    EXPECT_EQ(Sfx()->PlayingCount(), 0);
    AudioSource* again = AudioManager::PlayClip(shortClip, ClipType::sfx, 0.5f, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Sfx()->AllSource.size(), made) << "a finished source is reused";
    // The reused source must take the new play's volume, not keep the 1.0 of its earlier one.
    EXPECT_FLOAT_EQ(again->Volume(), 0.5f);
    ASSERT_NE(AudioManager::Pool(ClipType::music), nullptr);
    EXPECT_EQ(AudioManager::Pool(ClipType::music)->AllSource.size(), 1u)
        << "the music alone: effects keep to theirs";
}

TEST_F(Audio, ASequencedEventCyclesAndARandomEventDrawsAFreshVolumeEachPlay) {
    HyperAudioEvent_Sequenced cycle;
    cycle.clips = {Clip(0.05f), Clip(0.05f), Clip(0.05f)};
    std::vector<AudioClip*> played;
    // Four plays of three clips in one frame: the cycle has to advance per play, without waiting
    // for a clip to end, and the fourth wraps to the first.
    for (int i = 0; i < 4; ++i) {
        AudioSource* s = cycle.PlayClip();
        ASSERT_NE(s, nullptr);
        played.push_back(s->Clip());
    }
    EXPECT_EQ(played,
              (std::vector<AudioClip*>{cycle.clips[0], cycle.clips[1], cycle.clips[2], cycle.clips[0]}));

    HyperAudioEvent_Random random;
    random.clips = {Clip(0.05f), Clip(0.05f)};
    random.volumeRange = {0.2f, 0.8f};
    std::set<float> volumes;
    for (int i = 0; i < 8; ++i) {
        AudioSource* s = random.PlayClip();
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->Volume(), 0.2f);
        EXPECT_LE(s->Volume(), 0.8f);
        volumes.insert(s->Volume());
    }
    // The draws come from the harness's fixed seed. One distinct value in eight would mean the
    // volume was drawn once and kept.
    EXPECT_GT(volumes.size(), 1u);
}

TEST_F(Audio, StoppingALoopLeavesItsSourceAloneOnceItPlaysAnotherClip) {
    HyperAudioEvent_loop hum;
    hum.clip = Clip(0.2f);
    AudioSource* source = hum.PlayClip();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Loop());
    hum.StopAudio();
    EXPECT_FALSE(source->IsPlaying()) << "a loop stops on request and its source is free again";
    AudioClip* other = Clip(0.5f);
    AudioSource* reused = AudioManager::PlayClip(other, ClipType::sfx, 1.f, true);
    // A precondition for the last check: had another source been picked, the second stop could not
    // touch this clip and the test would prove nothing.
    ASSERT_EQ(reused, source);
    hum.StopAudio();
    EXPECT_TRUE(reused->IsPlaying()) << "the event's old source now plays another clip";
}

TEST_F(Audio, TheSoundSwitchSilencesThePoolsAndTheMusicComesBackWhenItIsOn) {
    RunFor(0.2f);
    ASSERT_NE(AudioManager::Pool(ClipType::music), nullptr) << "the camp's music loop";
    EXPECT_EQ(AudioManager::Pool(ClipType::music)->PlayingCount(), 1);
    AudioManager::SetSoundOn(false);
    EXPECT_EQ(AudioManager::Pool(ClipType::music)->PlayingCount(), 0);
    // With the sound off a play returns null, so callers must check the result before using the
    // source.
    EXPECT_EQ(AudioManager::PlayClip(Clip(0.1f), ClipType::sfx, 1.f, false), nullptr);
    // The global one-shot source is separate from the pools, so it needs its own check.
    AudioPlayer::Play(Clip(0.1f));
    EXPECT_FALSE(AudioPlayer::Instance->audioSource->IsPlaying());
    AudioManager::SetSoundOn(true);
    EXPECT_EQ(AudioManager::Pool(ClipType::music)->PlayingCount(), 1);
}

TEST_F(Audio, MuteToggledTwiceIsStoredOffAndAMutedAnimationPlayerStillStops) {
    AudioPlayer* player = AudioPlayer::Instance.Get();
    ASSERT_NE(player, nullptr);
    player->ChangeMute();
    EXPECT_TRUE(player->audioSource->Mute());
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt("AudioPlayer", -1), 1);
    player->ChangeMute();
    EXPECT_FALSE(player->audioSource->Mute());
    EXPECT_EQ(Prefs::GetInt("AudioPlayer", -1), 0);

    Node* model = ActiveScene().CreateNode("Model");
    auto* animated = model->AddComponent<AnimationAudioPlayer>();
    animated->mute = true;
    animated->PlayAudio(Clip(0.5f));
    EXPECT_FALSE(player->audioSource->IsPlaying());
    // Unmuted for one play so that there is a sound for the muted stop to end.
    animated->mute = false;
    animated->PlayAudio(Clip(0.5f));
    EXPECT_TRUE(player->audioSource->IsPlaying());
    animated->mute = true;
    animated->StopAudio();
    EXPECT_FALSE(player->audioSource->IsPlaying());
}

TEST_F(Audio, GettingUpPlaysItsSoundThroughTheGlobalSourceFromTheClipsEvent) {
    AudioSource* global = AudioPlayer::Instance->audioSource.Get();
    ASSERT_NE(global, nullptr);
    EXPECT_FALSE(global->IsPlaying());
    Get<Animator>("Player/Body")->CrossFade("Getting Up", 0.f, 0);
    bool heard = false;
    // 90 frames are 1.5 s; the event at 1.1 s falls near frame 66. The loop ends at the first
    // frame heard, before the sound can run out.
    for (int i = 0; i < 90 && !heard; ++i) {
        Step();
        heard = global->IsPlaying();
    }
    EXPECT_TRUE(heard) << "the foot lands 1.1 s into the clip";
}

TEST_F(Audio, APositionedSoundIsHeardWhereTheScreenLooksAndNotFarBehindTheCamera) {
    RunFor(1.f);  // the follow camera has settled behind the player
    AudioListener* listener = AudioListener::Main();
    ASSERT_NE(listener, nullptr);
    // Ahead is the camera's forward along the ground: up the screen.
    Vec3 ahead = listener->GetNode()->Forward();
    // The camera looks down at the player, so its forward is flattened and normalised again;
    // otherwise `along` would not be metres over the ground.
    ahead.y = 0.f;
    ahead = glm::normalize(ahead);
    AudioClip* clip = Clip(0.1f);
    struct Case {
        float along;  // metres from the player along the view
        bool heard;
    };
    for (const Case& c : {Case{0.f, true}, Case{6.f, true}, Case{12.f, true}, Case{-40.f, false},
                          Case{45.f, false}}) {
        const Vec3 at = Position() + ahead * c.along;
        // A play out of hearing returns null, which is how the test tells heard from unheard: 12 m
        // ahead still gets a source, 45 m ahead or 40 m behind does not.
        EXPECT_EQ(AudioManager::PlayClip(clip, ClipType::sfx, at, 1.f, false) != nullptr, c.heard)
            << c.along << " m ahead of the player";
    }
}

}  // namespace
}  // namespace holdout::testing
