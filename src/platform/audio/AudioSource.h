// A sound emitter on a node: one main clip (Play, loop) plus any number of one-shots on top.
// Sources play without placement in space.
//
// - Play restarts the main clip from its start; the one-shots carry on. Stop ends all of them.
// - IsPlaying is true while the main clip or any one-shot still sounds; a muted source plays on
//   silently and ends when it would have ended.
// - playOnAwake plays the clip each time the source becomes live (enabled on an active node);
//   disabling the source or deactivating its node stops it. A source that is not live ignores
//   Play and PlayOneShot.
// - Changing the clip stops the main clip.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void Describe(Schema<AudioSource>& s);
    ~AudioSource() override;

    AudioClip* Clip() const { return clip_; }
    void SetClip(AudioClip* clip);
    /// 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    /// Plays `clip` once on top of whatever the source plays, at volume × volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the main clip; 0 when it does not play.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioMixer::SourceId Id();
    void PushGain();

    AudioClip* clip_ = nullptr;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    AudioMixer::SourceId id_ = 0;
};

}  // namespace holdout
