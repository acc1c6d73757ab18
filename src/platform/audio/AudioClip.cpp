/*
 * Turns WAV files or ready-made float samples into clips that the mixer can play. The schema's
 * "file" reader stores the relative path, joins it to the asset root and passes the result to
 * LoadWav, which decodes and converts to the mixer's rate and channel count at that moment. The
 * finished samples are published in one pointer assignment at the end, so every earlier failure
 * leaves the old sound in place.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/authoring/AssetDatabase.h"

namespace holdout {

void AudioClip::Describe(Schema<AudioClip>& s) {
    s.Custom("file", [](AudioClip& clip, const Json& v, LoadContext& ctx, const std::string& path) {
        std::string problem;
        if (!ReadAssetFilePath(v, clip.file_, problem)) {
            ctx.Error(path, problem);
            return;
        }
        AssetDatabase* db = AssetDatabase::InstanceOrNull();
        std::filesystem::path full =
            std::filesystem::path(db ? db->Root() : std::string("assets")) / clip.file_;
        std::string error;
        if (!clip.LoadWav(full.string(), error))
            ctx.Error(path, "cannot load '" + clip.file_ + "': " + error);
    });
}

bool AudioClip::LoadWav(const std::string& path, std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    const AudioMixer& mixer = AudioMixer::Instance();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(mixer.Channels()), mixer.Frequency()) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
    // the input. For example, 1000 bytes of 16-bit mono become 4000 bytes as float stereo at the
    // same rate.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL fills len_cvt only when a conversion runs; otherwise the input length already is the
    // result.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    auto samples = std::make_shared<AudioSamples>();
    samples->channels = mixer.Channels();
    samples->frequency = mixer.Frequency();
    samples->data.resize(bytes / sizeof(float));
    std::memcpy(samples->data.data(), work.data(), samples->data.size() * sizeof(float));
    samples_ = std::move(samples);
    if (file_.empty()) file_ = path;
    return true;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> data, int channels, int frequency,
                                                  std::string name) {
    auto clip = std::make_unique<AudioClip>();
    auto samples = std::make_shared<AudioSamples>();
    samples->data = std::move(data);
    // At least 1, because Frames and Length divide by these values.
    samples->channels = std::max(1, channels);
    samples->frequency = std::max(1, frequency);
    clip->samples_ = std::move(samples);
    clip->name_ = std::move(name);
    return clip;
}

const std::string& AudioClip::Name() const {
    // The first non-empty result is cached. Key "sfx/chop" and file "audio/chop.wav" both give
    // "chop"; with neither set, the next call tries again.
    if (name_.empty()) {
        const std::string& key = AssetKey();
        if (!key.empty())
            name_ = std::filesystem::path(key).filename().string();
        else if (!file_.empty())
            name_ = std::filesystem::path(file_).stem().string();
    }
    return name_;
}

float AudioClip::Length() const {
    return samples_ && samples_->frequency > 0
               ? static_cast<float>(samples_->Frames()) / static_cast<float>(samples_->frequency)
               : 0.f;
}

}  // namespace holdout
