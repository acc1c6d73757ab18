// The mute button of the global one-shot sound ("AudioPlayer"): its sprite shows the switch.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Image;
class Sprite;

class MuteBtn : public Component {
public:
    Ref<Image> muteImage;
    Sprite* muteSprite = nullptr;
    Sprite* unMuteSprite = nullptr;

    void OnStart() override;
    void OnClick();

    static void Describe(Schema<MuteBtn>& s);

private:
    void ShowSprite();
};

}  // namespace holdout
