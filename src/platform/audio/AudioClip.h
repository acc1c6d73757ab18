// A sound: a WAV file decoded once into float samples in the mixer's format. Authored as a data
// asset, { "type": "AudioClip", "file": "audio/chop.wav" }, the file relative to the assets folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"

namespace holdout {

class AudioClip : public Asset {
public:
    static void Describe(Schema<AudioClip>& s);

    /// Decodes a WAV file, converted to the mixer's current rate and channel count. On failure the
    /// clip keeps what it had and `error` says why.
    bool LoadWav(const std::string& path, std::string& error);
    /// A clip of interleaved float samples (generated sounds, tests).
    static std::unique_ptr<AudioClip> FromSamples(std::vector<float> samples, int channels, int frequency,
                                                  std::string name = {});

    /// The asset key's last segment, else the file name without its extension.
    const std::string& Name() const;
    /// Seconds.
    float Length() const;
    int Frequency() const { return samples_ ? samples_->frequency : 0; }
    int Channels() const { return samples_ ? samples_->channels : 0; }
    size_t Frames() const { return samples_ ? samples_->Frames() : 0; }
    /// Null until loaded; voices share it, so a clip may go while it still sounds.
    const std::shared_ptr<const AudioSamples>& Samples() const { return samples_; }

private:
    std::string file_;
    mutable std::string name_;
    std::shared_ptr<const AudioSamples> samples_;
};

}  // namespace holdout
