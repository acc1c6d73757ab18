/*
 * Keeps the menu's open state and the two switches. OnCreate loads the switches from Prefs; a
 * click flips one, saves it, passes it to its service and redraws the icons, so the three stay in
 * step. The switches are static, so they are shared between instances and can be read without one.
 */
#include "ui/Setting.h"

#include "core/Prefs.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace holdout {

void Setting::OnCreate() {
    isOpen = false;
    // Only a stored 1 counts as on: a missing key reads as 1, while any other number, such as 2,
    // reads as off.
    isVibrationOn = Prefs::GetInt(vibrationKey, 1) == 1;
    isSoundOn = Prefs::GetInt(soundKey, 1) == 1;
    ShowIcons();
}

void Setting::ShowIcons() {
    if (Image* icon = vibrationIcon.Get()) icon->sprite = isVibrationOn ? vibrateOn : vibrateOff;
    if (Image* icon = soundIcon.Get()) icon->sprite = isSoundOn ? soundOn : soundOff;
}

void Setting::OnGearClick() {
    // The state before the flip picks the clip: the first click finds isOpen false and plays
    // "Setting_Open".
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (Animation* a = anim.Get()) a->Play(wasOpen ? "Setting_Close" : "Setting_Open");
}

void Setting::OnVibrateClick() {
    isVibrationOn = !isVibrationOn;
    Prefs::SetInt(vibrationKey, isVibrationOn ? 1 : 0);
    VibrationManager::SetVibrationOn(isVibrationOn);
    ShowIcons();
}

void Setting::OnSoundClick() {
    isSoundOn = !isSoundOn;
    Prefs::SetInt(soundKey, isSoundOn ? 1 : 0);
    AudioManager::SetSoundOn(isSoundOn);
    ShowIcons();
}

void Setting::Describe(Schema<Setting>& s) {
    s.Field("vibrationIcon", &Setting::vibrationIcon)
        .Field("soundIcon", &Setting::soundIcon)
        .Field("vibrateOff", &Setting::vibrateOff)
        .Field("vibrateOn", &Setting::vibrateOn)
        .Field("soundOff", &Setting::soundOff)
        .Field("soundOn", &Setting::soundOn)
        .Field("anim", &Setting::anim);
}

}  // namespace holdout
