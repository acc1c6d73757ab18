// Plays sound events through one pool of reusable sources per clip type (music, effects). The
// player's "Sound" switch is honoured: while it is off nothing starts, and switching it off stops
// what plays.
#pragma once

#include <map>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/ClipType.h"

namespace holdout {

class AudioSource;
class AudioSourcePool;
class Node;

class AudioManager : public Component {
public:
    /// The live manager; a second one removes its node.
    static inline Ref<AudioManager> instance;
    /// Width (x) and depth (z) of the rectangle that positioned plays test, centred where the
    /// listener's view meets the ground.
    glm::vec2 ListenerArea{30.f, 30.f};
    std::map<ClipType, Ref<AudioSourcePool>> Sources;

    /// Plays through the pool of `clipType`; the source used, or null without a manager or while
    /// the sound is off.
    static AudioSource* PlayClip(AudioClip* targetClip, ClipType clipType, float volume, bool loop);
    /// As above, when `playPos` lies inside the listener's area (sources are not placed in space).
    static AudioSource* PlayClip(AudioClip* targetClip, ClipType clipType, const Vec3& playPos, float volume,
                                 bool loop);
    /// Stops a looping source and gives it back to its pool; non-looping ones finish by themselves.
    static void StopSource(ClipType type, AudioSource* source);
    /// The pool of `type`, or null while none was needed.
    static AudioSourcePool* Pool(ClipType type);

    /// The "Sound" switch: read from the store when a manager is created, set by the settings menu.
    static bool IsSoundOn() { return soundOn_; }
    /// Switching off stops every pooled source; both ways raise SoundSwitched.
    static void SetSoundOn(bool on);
    /// Raised with the new state of the switch.
    static inline Action<bool> SoundSwitched;

    /// Whether `position` lies inside the listener's area; false without a listener.
    bool IsInArea(const Vec3& position) const;
    /// The middle of the area: the ground point straight ahead of a listener looking down, else
    /// the listener's own position.
    static Vec3 AreaCentre(const Node& listener);

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<AudioManager>& s);

private:
    AudioSourcePool* SpawnPool(ClipType type);
    AudioSource* Play(AudioClip* clip, ClipType type, float volume, bool loop);

    static inline bool soundOn_ = true;
};

}  // namespace holdout
