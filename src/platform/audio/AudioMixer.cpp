/*
 * Mixes the playing voices into blocks of float samples for an SDL device, or, when there is none,
 * moves them on by frame time so that sounds still end on schedule. Play calls add entries to
 * voices_, and gains_ holds each source's volume and mute, looked up at mixing time. SDL's audio
 * thread enters through Callback while the game thread calls the rest, so both containers are used
 * under mutex_. Open fixes the rate and channel count before a device starts, and a voice is
 * dropped once its position passes the end of its samples.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace holdout {

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::~AudioMixer() {
    CloseDevice();
}

// ---- output ----------------------------------------------------------------------------------

AudioBackend AudioMixer::Open(const AudioSettings& settings) {
    // The old device goes first, so no callback is running while the format it relies on changes.
    CloseDevice();
    {
        std::lock_guard lock(mutex_);
        frequency_ = std::max(1000, settings.frequency);
        channels_ = std::clamp(settings.channels, 1, 2);
        // Voices outlive a reopen. Their positions count clip frames and stay valid, but the step
        // depends on the output rate and must be worked out again.
        for (auto& v : voices_) v.step = StepFor(*v.samples);
    }
    backend_ = settings.backend;
    if (backend_ == AudioBackend::Device && !OpenDevice(settings)) {
        Log::Warning("audio: no output device could be opened; sound is off");
        backend_ = AudioBackend::FrameClock;
    }
    EnsureClock();
    return backend_;
}

bool AudioMixer::OpenDevice(const AudioSettings& settings) {
    auto attempt = [&]() -> bool {
        // SDL counts subsystem starts, so each success here needs one matching quit: below if the
        // device fails to open, otherwise in CloseDevice through ownsSubsystem_.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = frequency_;
        want.format = AUDIO_F32SYS;
        want.channels = static_cast<Uint8>(channels_);
        want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
        want.callback = &AudioMixer::Callback;
        want.userdata = this;
        // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's format holds.
        SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        device_ = id;
        ownsSubsystem_ = true;
        {
            // SDL opens a device paused, so the callback cannot run before lastBlock_ has its
            // size. The size comes from the block SDL actually granted.
            std::lock_guard lock(mutex_);
            lastBlock_.assign(static_cast<size_t>(have.samples) * static_cast<size_t>(channels_), 0.f);
            deviceBlocks_ = 0;
        }
        const char* name = SDL_GetCurrentAudioDriver();
        driver_ = name ? name : "";
        // A pause set before the device was opened carries over to it.
        SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
        return true;
    };
    // Opens with the named driver for one attempt, restoring the hint as it was.
    auto attemptWith = [&](const char* driver) -> bool {
        const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        // Copied because setting the hint can free the string SDL returned.
        std::string saved = previous ? previous : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        bool ok = attempt();
        if (previous)
            SDL_SetHint(SDL_HINT_AUDIODRIVER, saved.c_str());
        else
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return ok;
    };
    // An empty name leaves the choice to SDL, "dummy" means no listed device was found, and
    // anything else is tried by name. The first and last cases fall through to the dummy driver
    // when they fail.
    const std::string driver = ChooseDriver();
    if (driver.empty()) {
        if (attempt()) return true;
        Log::Info("audio: the default driver has no device (", SDL_GetError(), "); trying the dummy driver");
    } else if (driver != "dummy") {
        if (attemptWith(driver.c_str())) return true;
        Log::Info("audio: ", driver, " has no device (", SDL_GetError(), "); trying the dummy driver");
    } else {
        Log::Info("audio: no sound device found; using the dummy driver (silent)");
    }
    // SDL never falls back by itself, so name the dummy driver.
    return attemptWith("dummy");
}

std::string AudioMixer::ChooseDriver() {
#if defined(__ANDROID__)
    // The phone always has an output; SDL's own choice is the right one.
    return {};
#else
    // A driver the player or the environment named (SDL_AUDIODRIVER) is theirs to choose; and
    // while another part of the program holds the subsystem, probing would reset it.
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if ((hint && *hint) || SDL_WasInit(SDL_INIT_AUDIO)) return {};
    // The first of SDL's drivers, in SDL's order, that lists an output device. Opening a driver that
    // lists none is what makes ALSA print its own errors about a missing card, so a machine without
    // a sound card goes straight to the dummy driver. Drivers that cannot list (they only report a
    // default device) are not trusted: "disk" writes a file and "dummy" is the fallback.
    static constexpr const char* kPlaceholder = "System audio output device";
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* name = SDL_GetAudioDriver(i);
        if (!name || SDL_strcmp(name, "disk") == 0 || SDL_strcmp(name, "dummy") == 0) continue;
        if (SDL_AudioInit(name) != 0) continue;
        bool listed = false;
        for (int d = 0; d < SDL_GetNumAudioDevices(0) && !listed; ++d) {
            const char* device = SDL_GetAudioDeviceName(d, 0);
            listed = device && SDL_strcmp(device, kPlaceholder) != 0;
        }
        // Shut down before the next candidate and before returning, so that OpenDevice starts from
        // an uninitialised subsystem.
        SDL_AudioQuit();
        if (listed) return name;
    }
    return "dummy";
#endif
}

// Closing waits for a running callback to finish, and the callback takes mutex_, so this must not
// be called with that mutex held. The device is closed before the subsystem it belongs to.
void AudioMixer::CloseDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    driver_.clear();
}

// Voices are kept and go on under the frame clock, unheard.
void AudioMixer::Close() {
    CloseDevice();
    backend_ = AudioBackend::FrameClock;
    EnsureClock();
}

void AudioMixer::Callback(void* self, uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(self);
    // The length is in bytes: 4096 bytes of stereo floats at 8 bytes a frame are 512 frames.
    int frames = length / static_cast<int>(sizeof(float) * mixer->channels_);
    float* out = reinterpret_cast<float*>(stream);
    // MixInto locks mutex_ itself, so the lock below is taken only after it has returned.
    mixer->MixInto(out, frames);
    std::lock_guard lock(mixer->mutex_);
    // The copy fits the block opened for, so the audio thread never allocates here.
    const size_t n = std::min(mixer->lastBlock_.size(), static_cast<size_t>(frames) * mixer->channels_);
    std::copy(out, out + n, mixer->lastBlock_.begin());
    ++mixer->deviceBlocks_;
}

// The returned count rises with each device block, so a caller can tell a new block from one it
// has already seen.
uint64_t AudioMixer::LastDeviceBlock(std::vector<float>& out) const {
    std::lock_guard lock(mutex_);
    out = lastBlock_;
    return deviceBlocks_;
}

// The frame clock is an engine system; the callback holds a token that expires when the engine
// drops its systems, so a later engine gets the clock registered afresh.
void AudioMixer::EnsureClock() {
    if (backend_ != AudioBackend::FrameClock) return;
    Engine* engine = Engine::CurrentOrNull();
    // Comparing engines is not enough: the same engine may have dropped its systems, or a new one
    // may sit at the old address. The expired token shows both.
    if (!engine || (clockEngine_ == engine && !clockRegistration_.expired())) return;
    auto token = std::make_shared<int>(0);
    clockRegistration_ = token;
    clockEngine_ = engine;
    // The system stays registered after a device opens, so it checks the backend each frame;
    // otherwise voices would be moved by both the clock and the callback. Unscaled time keeps
    // sounds at their normal pace when game time is slowed.
    engine->AddSystem(Phase::FrameEnd, 0, [token] {
        AudioMixer& m = Instance();
        if (m.backend_ == AudioBackend::FrameClock) m.Advance(Time::UnscaledDeltaTime());
    });
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// ---- mixing ----------------------------------------------------------------------------------

double AudioMixer::StepFor(const AudioSamples& s) const {
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output advances 0.5 each time.
    return static_cast<double>(s.frequency) / static_cast<double>(frequency_);
}

// Moves a voice by a number of output frames and returns false once it has ended. With 100 clip
// frames, position 90 and step 0.5, 40 output frames lead to 110: a loop goes on from 10, other
// voices end. fmod also covers a jump across several loops. Callers hold mutex_.
bool AudioMixer::Move(Voice& v, double frames) {
    const double total = static_cast<double>(v.samples->Frames());
    if (total <= 0) return false;
    v.position += v.step * frames;
    if (v.position < total) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, total);
    return true;
}

namespace {
// One output channel of clip frame `i`: mono feeds every channel, stereo folds down to mono.
inline float Read(const AudioSamples& s, size_t i, int channel, int outChannels) {
    // Samples are interleaved, so frame i starts at i times the channel count.
    const float* f = s.data.data() + i * static_cast<size_t>(s.channels);
    if (s.channels == 1) return f[0];
    if (outChannels == 1) return 0.5f * (f[0] + f[1]);
    return f[std::min(channel, s.channels - 1)];
}
}  // namespace

void AudioMixer::MixInto(float* out, int frames) {
    std::lock_guard lock(mutex_);
    const int ch = channels_;
    // Voices are added on top of each other, so the block must start at zero. It also makes a
    // paused mixer put out silence.
    std::fill(out, out + static_cast<size_t>(frames) * ch, 0.f);
    if (paused_ || frames <= 0) return;
    for (size_t vi = 0; vi < voices_.size();) {
        Voice& v = voices_[vi];
        const AudioSamples& s = *v.samples;
        const size_t total = s.Frames();
        // A voice whose source has no gain entry counts as silent but still runs to its end.
        auto g = gains_.find(v.source);
        const float gain =
            g == gains_.end() ? 0.f : (g->second.mute ? 0.f : g->second.volume * v.volumeScale * master_);
        bool alive = total > 0;
        if (alive && gain == 0.f) {
            // Muted voices still move on, so they end when they would have been heard ending.
            alive = Move(v, frames);
        } else if (alive) {
            for (int f = 0; f < frames; ++f) {
                // Checked before reading, since the previous step may have gone past the last
                // frame.
                if (v.position >= static_cast<double>(total)) {
                    if (!v.loop) {
                        alive = false;
                        break;
                    }
                    v.position = std::fmod(v.position, static_cast<double>(total));
                }
                // The whole part picks the frame and the rest weighs the next one: position 10.25
                // gives three quarters of frame 10 and one quarter of frame 11.
                const size_t i0 = static_cast<size_t>(v.position);
                const float frac = static_cast<float>(v.position - static_cast<double>(i0));
                float* o = out + static_cast<size_t>(f) * ch;
                if (frac == 0.f) {
                    for (int c = 0; c < ch; ++c) o[c] += gain * Read(s, i0, c, ch);
                } else {
                    // After the last frame a loop blends into frame 0, which avoids a click at the
                    // seam; other voices hold the last frame.
                    size_t i1 = i0 + 1 < total ? i0 + 1 : (v.loop ? 0 : i0);
                    for (int c = 0; c < ch; ++c) {
                        float a = Read(s, i0, c, ch), b = Read(s, i1, c, ch);
                        o[c] += gain * (a + (b - a) * frac);
                    }
                }
                v.position += v.step;
            }
            // Catches a voice that finishes exactly at the block's edge, so it stops counting as
            // playing now and not one block later.
            if (alive && !v.loop && v.position >= static_cast<double>(total)) alive = false;
        }
        // Erasing moves the next voice into this slot, so the index advances only when the voice
        // stays.
        if (alive)
            ++vi;
        else
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(vi));
    }
    // Clamped after all voices are summed, so 0.8 and 0.7 give 1, while 0.8 and -0.5 still give
    // 0.3.
    for (size_t i = 0, n = static_cast<size_t>(frames) * ch; i < n; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
}

// Takes the place of MixInto when no device runs. Half a second at 48000 Hz is 24000 output
// frames, which Move scales by each voice's step.
void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    if (paused_ || seconds <= 0) return;
    const double frames = seconds * frequency_;
    std::erase_if(voices_, [frames](Voice& v) { return !Move(v, frames); });
}

// ---- voices ----------------------------------------------------------------------------------

AudioMixer::SourceId AudioMixer::CreateSource() {
    std::lock_guard lock(mutex_);
    SourceId id = nextId_++;
    // The entry has to exist from the start: SetSourceGain ignores unknown ids and MixInto treats
    // them as silent.
    gains_[id] = Gain{};
    return id;
}

// Voices go along with the gain entry; a looping one left behind would run on silently without
// ever ending.
void AudioMixer::DestroySource(SourceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id; });
    gains_.erase(id);
}

void AudioMixer::SetSourceGain(SourceId id, float volume, bool mute) {
    std::lock_guard lock(mutex_);
    auto it = gains_.find(id);
    if (it != gains_.end()) it->second = Gain{volume, mute};
}

// A source has at most one main voice, so starting another replaces it while its one-shots play
// on. Null samples return early and leave the current main voice alone.
void AudioMixer::PlayMain(SourceId id, std::shared_ptr<const AudioSamples> samples, bool loop) {
    if (!samples) return;
    EnsureClock();
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id && v.main; });
    voices_.push_back(Voice{id, samples, 0.0, StepFor(*samples), 1.f, loop, true});
}

// Turning the loop off in mid-play lets the voice run to the end of its current pass.
void AudioMixer::SetMainLoop(SourceId id, bool loop) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.source == id && v.main) v.loop = loop;
}

void AudioMixer::StopMain(SourceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id && v.main; });
}

// One-shots pile up instead of replacing each other. volumeScale is fixed per voice, while the
// source's own volume is read at mixing time and still affects shots already playing.
void AudioMixer::PlayOneShot(SourceId id, std::shared_ptr<const AudioSamples> samples, float volumeScale) {
    if (!samples) return;
    EnsureClock();
    std::lock_guard lock(mutex_);
    voices_.push_back(Voice{id, samples, 0.0, StepFor(*samples), volumeScale, false, false});
}

void AudioMixer::Stop(SourceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id; });
}

// Counts one-shots as well as the main voice; IsMainPlaying leaves them out.
bool AudioMixer::IsPlaying(SourceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.source == id; });
}

bool AudioMixer::IsMainPlaying(SourceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const Voice& v) { return v.source == id && v.main; });
}

// The position counts clip frames, so it is divided by the clip's own rate and not the output's:
// 11025 at 22050 Hz is 0.5 seconds. A loop's time starts over on each pass, and 0 also stands for
// no main voice.
float AudioMixer::MainTime(SourceId id) const {
    std::lock_guard lock(mutex_);
    for (const auto& v : voices_)
        if (v.source == id && v.main) return static_cast<float>(v.position / v.samples->frequency);
    return 0.f;
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace holdout
