// The game's sound output: a small mixer that sums every playing voice onto one SDL audio device.
// SDL never falls back by itself, so the mixer first asks SDL's drivers which of them lists an output
// device and opens that one; without a sound card it opens SDL's "dummy" driver straight away (no
// library gets to print errors about a missing card), and runs silent if even that fails. Silent or not, play
// positions advance, so a source still stops at the end of its clip.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace holdout {

/// Decoded sound: interleaved float samples in [-1, 1].
struct AudioSamples {
    std::vector<float> data;
    int channels = 1;
    int frequency = 44100;
    size_t Frames() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }
};

enum class AudioBackend {
    /// An SDL audio device; positions advance on SDL's audio thread in real time.
    Device,
    /// No device: positions advance by each engine frame's unscaled length (silent, deterministic).
    FrameClock,
    /// No device and no clock: whoever owns the mixer calls MixInto (tests, offline rendering).
    Manual,
};

struct AudioSettings {
    AudioBackend backend = AudioBackend::Device;
    int frequency = 44100;
    /// 1 or 2.
    int channels = 2;
    /// Device buffer length in sample frames.
    int bufferFrames = 1024;
};

class AudioMixer {
public:
    using SourceId = uint32_t;

    /// The process's mixer. Until Open is called it runs on the frame clock at 44100 Hz stereo.
    static AudioMixer& Instance();
    ~AudioMixer();

    /// (Re)opens the output. Device falls back to SDL's dummy driver and then to FrameClock;
    /// returns the backend in use. Voices keep playing across a reopen.
    AudioBackend Open(const AudioSettings& settings);
    /// Closes the device; the mixer goes back to the frame clock.
    void Close();
    /// How many blocks the device has taken since it opened; `out` gets a copy of the last one
    /// (interleaved, as MixInto wrote it). Lets a test hear what a real driver was handed.
    uint64_t LastDeviceBlock(std::vector<float>& out) const;
    AudioBackend Backend() const { return backend_; }
    /// The SDL driver in use ("alsa", "pulseaudio", "dummy"...); empty without a device.
    const std::string& DriverName() const { return driver_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }

    /// Sums `frames` sample frames of every playing voice into `out` (interleaved, Channels() per
    /// frame, overwritten, clamped to [-1, 1]) and moves the voices on. The device calls it; in
    /// Manual mode tests do.
    void MixInto(float* out, int frames);
    /// Moves every voice on by `seconds` without producing sound (the frame clock).
    void Advance(double seconds);
    /// Multiplies every voice (the listener's volume).
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }
    /// While paused nothing advances.
    void SetPaused(bool paused);

    // ---- voices, used by AudioSource ----
    SourceId CreateSource();
    /// Stops the source's voices and forgets it.
    void DestroySource(SourceId id);
    void SetSourceGain(SourceId id, float volume, bool mute);
    /// Replaces the source's main voice (its one-shots carry on).
    void PlayMain(SourceId id, std::shared_ptr<const AudioSamples> samples, bool loop);
    void SetMainLoop(SourceId id, bool loop);
    void StopMain(SourceId id);
    /// Adds a voice on top of whatever the source plays, scaled by volumeScale.
    void PlayOneShot(SourceId id, std::shared_ptr<const AudioSamples> samples, float volumeScale);
    /// Stops every voice of the source.
    void Stop(SourceId id);
    /// Any voice of the source (main or one-shot) still sounding.
    bool IsPlaying(SourceId id) const;
    bool IsMainPlaying(SourceId id) const;
    /// Seconds into the main voice's clip; 0 when it does not play.
    float MainTime(SourceId id) const;
    size_t VoiceCount() const;

private:
    AudioMixer() = default;
    struct Voice {
        SourceId source;
        std::shared_ptr<const AudioSamples> samples;
        double position;  // in the clip's frames
        double step;      // clip frames per output frame
        float volumeScale;
        bool loop;
        bool main;
    };
    struct Gain {
        float volume = 1.f;
        bool mute = false;
    };

    static void Callback(void* self, uint8_t* stream, int length);
    bool OpenDevice(const AudioSettings& settings);
    /// The SDL audio driver to open: empty for SDL's own choice (a driver was named, or the phone),
    /// else the first driver that lists an output device, or "dummy" when none does.
    static std::string ChooseDriver();
    void CloseDevice();
    void EnsureClock();
    /// Moves one voice on by `frames` output frames; false once it has ended.
    static bool Move(Voice& v, double frames);
    double StepFor(const AudioSamples& s) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::unordered_map<SourceId, Gain> gains_;
    SourceId nextId_ = 1;
    float master_ = 1.f;
    bool paused_ = false;

    AudioBackend backend_ = AudioBackend::FrameClock;
    int frequency_ = 44100;
    int channels_ = 2;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::string driver_;
    std::vector<float> lastBlock_;
    uint64_t deviceBlocks_ = 0;
    std::weak_ptr<int> clockRegistration_;
    void* clockEngine_ = nullptr;
};

}  // namespace holdout
