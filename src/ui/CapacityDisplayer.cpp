/*
 * Shows count and capacity as one text, driven by two sources: the base class listens to the count
 * and calls SetNewAnmount, while PlayerMaxCapacity calls UpdateMaxDisplayer. Only the first of
 * these switches the full look on or off.
 */
#include "ui/CapacityDisplayer.h"

#include "core/CountText.h"
#include "core/PlayerMaxCapacity.h"
#include "platform/anim/Animation.h"

namespace holdout {

void CapacityDisplayer::OnStart() {
    GameResourceDisplayer::OnStart();
    PlayerResourceCount::CapacityDisplayer = Ref<CapacityDisplayer>(this);
    KeepUntilDestroyed(PlayerMaxCapacity::Subscribe(
        Delegate<void(int)>::Bind(this, &CapacityDisplayer::UpdateMaxDisplayer)));
}

void CapacityDisplayer::OnDestroy() {
    // Clears the shared reference only while it still points here, so another counter registered
    // since then keeps its place.
    if (PlayerResourceCount::CapacityDisplayer.Unchecked() == this)
        PlayerResourceCount::CapacityDisplayer.Reset();
    GameResourceDisplayer::OnDestroy();
}

std::string CapacityDisplayer::CountText() {
    return holdout::CountText(PlayerResourceCount::Value()) + " / " +
           holdout::CountText(PlayerMaxCapacity::Value());
}

void CapacityDisplayer::SetNewAnmount(int) {
    Text* text = amountText.Get();
    if (text) {
        // The normal look is restored on every change, as an earlier full state may have left the
        // text red; falling from 10 of 10 to 9 gives "9 / 10" again. When full, the branch below
        // overrides both.
        text->color = initialTextColor;
        text->SetText(CountText());
    }
    Animation* clip = myAnimation.Get();
    if (PlayerResourceCount::IsResourceFull()) {
        if (text) {
            text->SetText("MAXED");
            text->color = glm::vec4(1.f, 0.f, 0.f, 1.f);
        }
        if (clip) clip->Play("Capacity_Bounce");
    } else if (clip) {
        clip->Stop("Capacity_Bounce");
    }
    if (UIDisplayerBouncer* b = uIDisplayerBouncer.Get(); b && text) b->PlayBounceAnima(text->GetNode());
}

void CapacityDisplayer::UpdateMaxDisplayer(int) {
    if (Text* text = amountText.Get()) text->SetText(CountText());
}

void CapacityDisplayer::Describe(Schema<CapacityDisplayer>& s) {
    s.Base<GameResourceDisplayer<PlayerResourceCount>>()
        .Field("uIDisplayerBouncer", &CapacityDisplayer::uIDisplayerBouncer)
        .Field("myAnimation", &CapacityDisplayer::myAnimation)
        .Field("initialTextColor", &CapacityDisplayer::initialTextColor);
}

}  // namespace holdout
