/*
 * Registers the service components and the concrete sound events with the type registry, then
 * binds two animation event names to handlers of the animation audio player. The calls only fill
 * registries and create no service.
 */
#include "services/RegisterServicesTypes.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/authoring/TypeRegistry.h"
#include "services/AnimationAudioPlayer.h"
#include "services/AudioEventPlayer.h"
#include "services/AudioManager.h"
#include "services/AudioPlayer.h"
#include "services/AudioSourcePool.h"
#include "services/GameEventAudio.h"
#include "services/GameEventHaptic.h"
#include "services/GameResourceAudio.h"
#include "services/HyperAudioEvent_Random.h"
#include "services/HyperAudioEvent_Sequenced.h"
#include "services/HyperAudioEvent_Simple.h"
#include "services/HyperAudioEvent_loop.h"
#include "services/InventoryItemAudio.h"
#include "services/LocalNotificationManager.h"
#include "services/VibrationManager.h"

namespace holdout {

void RegisterServicesTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<AudioManager>();
    r.RegisterComponent<AudioSourcePool>();
    r.RegisterComponent<AudioPlayer>();
    r.RegisterComponent<AnimationAudioPlayer>();
    r.RegisterComponent<AudioEventPlayer>();
    r.RegisterComponent<GameEventAudio>();
    r.RegisterComponent<GameResourceAudio>();
    r.RegisterComponent<InventoryItemAudio>();
    r.RegisterComponent<GameEventHaptic>();
    r.RegisterComponent<VibrationManager>();
    r.RegisterComponent<LocalNotificationManager>();
    // Only the concrete events are listed: their base has a pure virtual GetClip and cannot be
    // instantiated.
    r.RegisterAsset<HyperAudioEvent_Simple>();
    r.RegisterAsset<HyperAudioEvent_Random>();
    r.RegisterAsset<HyperAudioEvent_Sequenced>();
    r.RegisterAsset<HyperAudioEvent_loop>();
    // The string is the name by which an animation event finds its handler, so renaming it breaks
    // animations that use it. This handler takes an AudioClip argument.
    AnimationEvents::Register<AnimationAudioPlayer, AudioClip>("PlayAudio", &AnimationAudioPlayer::PlayAudio);
    // Bound without an asset type, unlike PlayAudio.
    AnimationEvents::Register("StopAudio", &AnimationAudioPlayer::StopAudio);
}

}  // namespace holdout
