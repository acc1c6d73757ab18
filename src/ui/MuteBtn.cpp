/*
 * Flips the mute setting on a click, then picks the sprite from the setting as read back, so the
 * button keeps no copy of its own.
 */
#include "ui/MuteBtn.h"

#include "platform/ui/Image.h"
#include "services/AudioPlayer.h"

namespace holdout {

void MuteBtn::OnStart() {
    ShowSprite();
}

void MuteBtn::OnClick() {
    // Without a player instance the setting itself is flipped, so the button works either way.
    if (AudioPlayer* player = AudioPlayer::Instance.Get())
        player->ChangeMute();
    else
        AudioPlayer::SetSettingMute(!AudioPlayer::SettingMute());
    ShowSprite();
}

void MuteBtn::ShowSprite() {
    if (Image* image = muteImage.Get())
        image->sprite = AudioPlayer::SettingMute() ? muteSprite : unMuteSprite;
}

void MuteBtn::Describe(Schema<MuteBtn>& s) {
    s.Field("muteImage", &MuteBtn::muteImage)
        .Field("muteSprite", &MuteBtn::muteSprite)
        .Field("unMuteSprite", &MuteBtn::unMuteSprite);
}

}  // namespace holdout
