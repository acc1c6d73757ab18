// A sound event: a data asset that picks a clip (one, a random one, the next of a cycle) and plays
// it through the audio manager's pool of its clip type at a fresh random volume.
#pragma once

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "services/ClipType.h"

namespace holdout {

class AudioSource;

class HyperAudioEvent : public Asset {
public:
    ClipType clipType = ClipType::sfx;
    /// Least and greatest volume, 0..1.
    glm::vec2 volumeRange{1.f, 1.f};
    /// The source of the last play; empty when it played nothing.
    Ref<AudioSource> cachedSource;

    /// A uniform draw in volumeRange, new on every read.
    float volume() const;
    virtual bool loop() const { return false; }
    /// The clip of the next play; null when there is none.
    virtual AudioClip* GetClip() = 0;

    /// Plays the next clip; the source used, or null (no manager, no clip, sound off).
    AudioSource* PlayClip();
    /// As PlayClip, if `sourcePosition` passes the manager's listener-area test.
    AudioSource* PlayClip(const Vec3& sourcePosition);

    static void Describe(Schema<HyperAudioEvent>& s);
};

}  // namespace holdout
