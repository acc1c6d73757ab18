// The desktop vibration backend: a pretend vibrator that logs every pulse and counts them. Its API
// level is settable, so both paths of the haptics service run on the desktop and in tests.
#pragma once

#include <string>
#include <vector>

#include "platform/device/Vibration.h"

namespace holdout {

class DesktopVibration : public VibrationBackend {
public:
    struct Pulse {
        /// "predefined", "oneShot" or "legacy".
        std::string kind;
        /// The predefined effect's id; -1 for the others.
        int effectId = -1;
        long long milliseconds = 0;
        int amplitude = 0;
    };

    /// API level 29 and a vibrator: the predefined click effects.
    explicit DesktopVibration(int apiLevel = 29, bool hasVibrator = true)
        : apiLevel_(apiLevel), hasVibrator_(hasVibrator) {}

    void SetApiLevel(int level) { apiLevel_ = level; }
    void SetHasVibrator(bool has) { hasVibrator_ = has; }
    /// When false nothing is logged (benchmarks, long bot runs); pulses are still counted.
    void SetLogging(bool on) { logging_ = on; }

    int ApiLevel() const override { return apiLevel_; }
    bool HasVibrator() const override { return hasVibrator_; }
    int EffectId(HapticEffect effect) const override;
    void VibratePredefined(int effectId) override;
    void VibrateOneShot(long long milliseconds, int amplitude) override;
    void VibrateLegacy(long long milliseconds) override;
    void Cancel() override { ++cancels_; }

    /// Every pulse played, in order.
    const std::vector<Pulse>& Pulses() const { return pulses_; }
    int PulseCount() const { return static_cast<int>(pulses_.size()); }
    /// How many pulses played the predefined effect `effect`.
    int Count(HapticEffect effect) const;
    int Cancels() const { return cancels_; }
    void Reset() { pulses_.clear(); }

private:
    void Record(Pulse pulse);

    int apiLevel_;
    bool hasVibrator_;
    bool logging_ = true;
    int cancels_ = 0;
    std::vector<Pulse> pulses_;
};

}  // namespace holdout
