// The settings menu behind the gear: the vibration and sound switches, stored as "Vibrate" and
// "Sound" (1 on, 0 off, on by default). The haptics and audio services follow the switches.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Animation;
class Image;
class Sprite;

class Setting : public Component {
public:
    static constexpr const char* vibrationKey = "Vibrate";
    static constexpr const char* soundKey = "Sound";

    Ref<Image> vibrationIcon;
    Ref<Image> soundIcon;
    Sprite* vibrateOff = nullptr;
    Sprite* vibrateOn = nullptr;
    Sprite* soundOff = nullptr;
    Sprite* soundOn = nullptr;
    /// Holds the clips "Setting_Open" and "Setting_Close".
    Ref<Animation> anim;
    bool isOpen = false;

    static inline bool isVibrationOn = true;
    static inline bool isSoundOn = true;

    void OnCreate() override;
    /// Bound to the gear.
    void OnGearClick();
    void OnVibrateClick();
    void OnSoundClick();

    static void Describe(Schema<Setting>& s);

private:
    void ShowIcons();
};

}  // namespace holdout
