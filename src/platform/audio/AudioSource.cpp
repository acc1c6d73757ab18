/*
 * Drives one mixer source through id_, which stays 0 until a Play or PlayOneShot passes its
 * checks. Setters called before that just store their values; Play then hands over the loop flag
 * and pushes volume and mute, so nothing set early is lost. Disabling stops the voices but keeps
 * the id for the next Play, and the destructor gives it back.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace holdout {

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_);
}

AudioSource::~AudioSource() {
    if (id_ != 0) AudioMixer::Instance().DestroySource(id_);
}

AudioMixer::SourceId AudioSource::Id() {
    if (id_ == 0) {
        id_ = AudioMixer::Instance().CreateSource();
        PushGain();
    }
    return id_;
}

// Clamps again although SetVolume already does, because Describe exposes volume_ to authored data
// directly: an authored 1.5 reaches the mixer as 1.
void AudioSource::PushGain() {
    if (id_ != 0) AudioMixer::Instance().SetSourceGain(id_, std::clamp(volume_, 0.f, 1.f), mute_);
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again must not cut off the sound that is playing.
    if (clip == clip_) return;
    clip_ = clip;
    if (id_ != 0) AudioMixer::Instance().StopMain(id_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    PushGain();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (id_ != 0) AudioMixer::Instance().SetMainLoop(id_, loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushGain();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !clip_ || !clip_->Samples()) return;
    AudioMixer::SourceId id = Id();
    PushGain();
    AudioMixer::Instance().PlayMain(id, clip_->Samples(), loop_);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip || !clip->Samples()) return;
    AudioMixer::SourceId id = Id();
    PushGain();
    AudioMixer::Instance().PlayOneShot(id, clip->Samples(), std::max(0.f, volumeScale));
}

void AudioSource::Stop() {
    if (id_ != 0) AudioMixer::Instance().Stop(id_);
}

bool AudioSource::IsPlaying() const {
    return id_ != 0 && AudioMixer::Instance().IsPlaying(id_);
}

float AudioSource::Time() const {
    return id_ != 0 ? AudioMixer::Instance().MainTime(id_) : 0.f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace holdout
