/*
 * Registers the audio types by kind; run it before loading any AudioClip file, since a failed type
 * lookup stays cached.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterComponent<AudioSource>();
    r.RegisterComponent<AudioListener>();
    r.RegisterAsset<AudioClip>();
}

}  // namespace holdout
