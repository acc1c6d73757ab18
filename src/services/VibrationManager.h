// Short vibration pulses that confirm item transfers. From API level 29 it plays the platform's
// predefined click effects; below it falls back to a 9 ms one-shot pulse, rate-limited by
// minInterval. The player's "Vibrate" switch is honoured: while it is off nothing vibrates.
#pragma once

#include <limits>

#include "platform/authoring/Schema.h"
#include "platform/device/Vibration.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class VibrationManager : public Component {
public:
    /// Seconds of unscaled time; the least time between two one-shot pulses.
    float minInterval = 0.05f;
    /// Unscaled time of the last one-shot request; the first one is never throttled.
    float lastVibrationTime = -std::numeric_limits<float>::max();
    int defaultAmplitude = -1;

    /// The first manager; a second one removes itself.
    static inline Ref<VibrationManager> Instance;
    /// The device's API level; read each time the manager is enabled.
    static inline int ApiLevel = 1;
    static inline bool HasVibrator = false;

    static bool DoesSupportPredefinedEffect() { return ApiLevel > 28; }
    static bool DoesSupportVibrationEffect() { return ApiLevel > 25; }

    /// The "Vibrate" switch: read from the store when a manager is enabled, set by the settings menu.
    static bool IsVibrationOn() { return vibrationOn_; }
    static void SetVibrationOn(bool on) { vibrationOn_ = on; }

    static void TICK();
    static void CLICK();
    static void HEAVY_CLICK();
    static void DOUBLE_CLICK();

    /// With a vibrator from API level 29: plays the effect, true. Below 29: false. Without a
    /// vibrator: true, nothing played.
    bool VibratePredefined(int effectId);
    void CreateOneShot(long long milliseconds);
    /// Nothing for milliseconds <= 0; otherwise a pulse, unless one came less than minInterval ago.
    void CreateOneShot(long long milliseconds, int amplitude);
    void Cancel();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(Schema<VibrationManager>& s);

private:
    /// A click of the given predefined id: the effect from API level 29, a short pulse below.
    static void Click(int effectId);

    static inline bool vibrationOn_ = true;
};

}  // namespace holdout
