// Makes the audio components (AudioSource, AudioListener) and the AudioClip data asset known to
// authored data.
#pragma once

namespace holdout {

void RegisterAudioTypes();

}  // namespace holdout
