/*
 * Static click calls go through the single instance, which picks a predefined effect or a one-shot
 * pulse by the API level read on enabling. The level, the vibrator flag, the switch and the effect
 * ids are static and shared, while the throttle time belongs to the instance. Clicks therefore do
 * nothing until a manager has been created and enabled.
 */
#include "services/VibrationManager.h"

#include "core/Prefs.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "services/PredefinedEffect.h"

namespace holdout {

void VibrationManager::OnCreate() {
    // A copy of the services that another scene already brought goes as a whole.
    if (GetNode()->IsDestroyed()) return;
    // Only the duplicate component is removed; its node stays.
    if (Instance && Instance.Get() != this) {
        Log::Error("There are two instances of singleton class VibrationManager!");
        Destroy(this);
        return;
    }
    Instance = Ref<VibrationManager>(this);
}

void VibrationManager::OnEnable() {
    vibrationOn_ = Prefs::GetInt("Vibrate", 1) == 1;
    VibrationBackend* vibrator = Vibration::Backend();
    // Level 1 turns both support checks off when there is no backend.
    ApiLevel = vibrator ? vibrator->ApiLevel() : 1;
    HasVibrator = vibrator && vibrator->HasVibrator();
    if (!vibrator) return;
    // Amplitude control starts at API level 26; below it the field keeps its current value, which
    // the legacy call ignores.
    if (DoesSupportVibrationEffect()) defaultAmplitude = vibrator->DefaultAmplitude();
    if (DoesSupportPredefinedEffect()) {
        // The device's own ids replace the built-in ones.
        PredefinedEffect::CLICK = vibrator->EffectId(HapticEffect::Click);
        PredefinedEffect::DOUBLE_CLICK = vibrator->EffectId(HapticEffect::DoubleClick);
        PredefinedEffect::HEAVY_CLICK = vibrator->EffectId(HapticEffect::HeavyClick);
        PredefinedEffect::TICK = vibrator->EffectId(HapticEffect::Tick);
    }
}

void VibrationManager::OnDestroy() {
    if (Instance.Unchecked() == this) Instance.Reset();
}

void VibrationManager::TICK() {
    Click(PredefinedEffect::TICK);
}
void VibrationManager::CLICK() {
    Click(PredefinedEffect::CLICK);
}
void VibrationManager::HEAVY_CLICK() {
    Click(PredefinedEffect::HEAVY_CLICK);
}
void VibrationManager::DOUBLE_CLICK() {
    Click(PredefinedEffect::DOUBLE_CLICK);
}

void VibrationManager::Click(int effectId) {
    VibrationManager* manager = Instance.Get();
    if (!manager || !vibrationOn_ || !HasVibrator) return;
    if (!DoesSupportPredefinedEffect()) {
        // 9 ms at amplitude 12; from API level 26 to 28 the amplitude counts, below that only the
        // duration does.
        manager->CreateOneShot(9, 12);
        return;
    }
    manager->VibratePredefined(effectId);
}

bool VibrationManager::VibratePredefined(int effectId) {
    VibrationBackend* vibrator = Vibration::Backend();
    // True means no fallback is needed, since a device without a vibrator could not play one
    // either.
    if (!HasVibrator || !vibrator) return true;
    if (!DoesSupportPredefinedEffect()) return false;
    if (vibrationOn_) vibrator->VibratePredefined(effectId);
    return true;
}

void VibrationManager::CreateOneShot(long long milliseconds) {
    CreateOneShot(milliseconds, defaultAmplitude);
}

void VibrationManager::CreateOneShot(long long milliseconds, int amplitude) {
    if (milliseconds <= 0) return;
    const float now = Time::UnscaledTime();
    // With a minInterval of 0.05, a request 0.03 s after the last accepted one is dropped and does
    // not restart the wait.
    if (now - lastVibrationTime < minInterval) return;
    lastVibrationTime = now;
    VibrationBackend* vibrator = Vibration::Backend();
    if (!HasVibrator || !vibrator || !vibrationOn_) return;
    if (!DoesSupportVibrationEffect())
        vibrator->VibrateLegacy(milliseconds);
    else
        vibrator->VibrateOneShot(milliseconds, amplitude);
}

void VibrationManager::Cancel() {
    if (VibrationBackend* vibrator = Vibration::Backend(); vibrator && HasVibrator) vibrator->Cancel();
}

void VibrationManager::Describe(Schema<VibrationManager>& s) {
    s.Field("minInterval", &VibrationManager::minInterval);
}

}  // namespace holdout
