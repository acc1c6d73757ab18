// The vibration facility: the calls the haptics service makes on the platform's vibrator, and the
// backend that carries them out. With no backend set there is no vibrator.
//
// The Android backend implements VibrationBackend over JNI: ApiLevel reads the static int SDK_INT
// of android.os.Build$VERSION; HasVibrator calls hasVibrator() on the running activity's
// getSystemService("vibrator"); DefaultAmplitude and EffectId read the static ints
// DEFAULT_AMPLITUDE, EFFECT_CLICK, EFFECT_DOUBLE_CLICK, EFFECT_HEAVY_CLICK and EFFECT_TICK of
// android.os.VibrationEffect (API level 26 and 29 on); VibratePredefined passes
// VibrationEffect.createPredefined(id) to vibrate(effect), VibrateOneShot passes
// VibrationEffect.createOneShot(ms, amplitude), VibrateLegacy calls vibrate(long ms) (below API
// level 26) and Cancel calls cancel(). Local references are released before an error is passed on.
#pragma once

namespace holdout {

enum class HapticEffect { Click, DoubleClick, HeavyClick, Tick };

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    /// The platform's API level (Android's SDK_INT).
    virtual int ApiLevel() const = 0;
    virtual bool HasVibrator() const = 0;
    /// The platform's default amplitude (Android: -1).
    virtual int DefaultAmplitude() const { return -1; }
    /// The platform's id of a predefined effect (API level 29 on).
    virtual int EffectId(HapticEffect effect) const = 0;
    /// Plays a predefined effect by its id (API level 29 on).
    virtual void VibratePredefined(int effectId) = 0;
    /// A one-shot pulse of `milliseconds` at `amplitude` (1..255, or the default) (API level 26 on).
    virtual void VibrateOneShot(long long milliseconds, int amplitude) = 0;
    /// A pulse of `milliseconds` at the vibrator's own strength (below API level 26).
    virtual void VibrateLegacy(long long milliseconds) = 0;
    virtual void Cancel() = 0;
};

class Vibration {
public:
    /// The backend in use, or null; not owned (the app keeps it for the run).
    static void SetBackend(VibrationBackend* backend);
    static VibrationBackend* Backend();
};

}  // namespace holdout
