/*
 * Static calls reach the live player's source, and do nothing without one. Mute and the sound
 * switch act at different points: mute is set on the source itself, while the switch is tested
 * before each clip starts.
 */
#include "services/AudioPlayer.h"

#include "core/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Node.h"
#include "services/AudioManager.h"

namespace holdout {

bool AudioPlayer::SettingMute() {
    return Prefs::GetBool("AudioPlayer", false);
}

void AudioPlayer::SetSettingMute(bool mute) {
    // Changes the stored value only; the source follows through ChangeMute or when a player is
    // next created.
    Prefs::SetBool("AudioPlayer", mute);
}

void AudioPlayer::OnCreate() {
    // A copy of the services that another scene already brought goes as a whole.
    if (GetNode()->IsDestroyed()) return;
    // Applies the stored choice before the player is published through Instance, so no clip can
    // reach it unmuted by mistake.
    if (AudioSource* source = audioSource.Get()) source->SetMute(SettingMute());
    Instance = Ref<AudioPlayer>(this);
}

void AudioPlayer::OnDestroy() {
    if (Instance.Unchecked() == this) Instance.Reset();
}

void AudioPlayer::Play(AudioClip* clip) {
    AudioPlayer* player = Instance.Get();
    AudioSource* source = player ? player->audioSource.Get() : nullptr;
    if (!source || !clip || !AudioManager::IsSoundOn()) return;
    source->PlayOneShot(clip);
}

void AudioPlayer::Stop() {
    AudioPlayer* player = Instance.Get();
    if (AudioSource* source = player ? player->audioSource.Get() : nullptr) source->Stop();
}

void AudioPlayer::ChangeMute() {
    const bool mute = !SettingMute();
    SetSettingMute(mute);
    if (AudioSource* source = audioSource.Get()) source->SetMute(mute);
}

void AudioPlayer::Describe(Schema<AudioPlayer>& s) {
    s.Field("audioSource", &AudioPlayer::audioSource);
}

}  // namespace holdout
