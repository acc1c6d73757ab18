/*
 * Turns each vibration call into a Pulse and passes it to Record, which logs it if logging is on
 * and stores it. Count later searches the stored pulses using the same id mapping that EffectId
 * gives to callers.
 */
#include "platform/device/DesktopVibration.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace holdout {

int DesktopVibration::EffectId(HapticEffect effect) const {
    // The ids Android gives its predefined effects.
    switch (effect) {
        case HapticEffect::Click:
            return 0;
        case HapticEffect::DoubleClick:
            return 1;
        case HapticEffect::Tick:
            return 2;
        case HapticEffect::HeavyClick:
            return 5;
    }
    // A value outside the enumerators falls back to the click id.
    return 0;
}

void DesktopVibration::VibratePredefined(int effectId) {
    Record({"predefined", effectId, 0, 0});
}

void DesktopVibration::VibrateOneShot(long long milliseconds, int amplitude) {
    Record({"oneShot", -1, milliseconds, amplitude});
}

void DesktopVibration::VibrateLegacy(long long milliseconds) {
    Record({"legacy", -1, milliseconds, 0});
}

int DesktopVibration::Count(HapticEffect effect) const {
    // Pulses store ids, not effects, so a direct VibratePredefined(5) counts as a HeavyClick.
    const int id = EffectId(effect);
    return static_cast<int>(std::count_if(pulses_.begin(), pulses_.end(), [id](const Pulse& p) {
        return p.kind == "predefined" && p.effectId == id;
    }));
}

void DesktopVibration::Record(Pulse pulse) {
    if (logging_) {
        if (pulse.kind == "predefined")
            Log::Info("vibration: predefined effect ", pulse.effectId);
        else
            Log::Info("vibration: ", pulse.kind, " pulse of ", pulse.milliseconds, " ms");
    }
    // The move comes last because the logging above still reads the pulse.
    pulses_.push_back(std::move(pulse));
}

}  // namespace holdout
