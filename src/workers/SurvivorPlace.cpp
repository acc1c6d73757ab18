/*
 * Reacts to the place's unlocker being paid: it tells the subscribers, sends an analytics event
 * and plays the disable clip after a short delay. It also answers whether the place is unlocked,
 * what its key is and whether a payer already leads a survivor, all read from the unlocker or the
 * payer on each call rather than stored here.
 */
#include "workers/SurvivorPlace.h"

#include "camera/CameraFollow.h"
#include "core/ComponentExtensions.h"
#include "core/PlayerProvider.h"
#include "platform/anim/Animation.h"
#include "platform/device/Analytics.h"
#include "platform/scene/Node.h"
#include "workers/Savior.h"
#include "world/Unlocker_Survivor.h"

namespace holdout {

namespace {
constexpr float kDisableDelay = 0.5f;
constexpr float kFocusTime = 1.5f;
}  // namespace

// A null payer, or a node without a Savior, counts as leading nobody.
bool SurvivorPlace::PayerCarriesSurvivor(Node* payer) const {
    const Savior* savior = payer ? payer->GetComponent<Savior>() : nullptr;
    return savior && savior->DoesHaveSurvivor();
}

bool SurvivorPlace::IsUnlocked() const {
    const Unlocker_Survivor* u = unlocker.Get();
    return u && u->data.IsUnlocked();
}

std::string SurvivorPlace::Key() const {
    const Unlocker_Survivor* u = unlocker.Get();
    return u ? u->data.PrefsKey() : std::string();
}

void SurvivorPlace::OnStart() {
    Unlocker_Survivor* u = unlocker.Get();
    // A place that is already unlocked returns before subscribing, so a later start does not
    // announce the same survivor again.
    if (!u || u->data.IsUnlocked()) return;
    ListenUntilDestroyed(u->onUnlockedEvent,
                         Delegate<void()>::Bind(this, &SurvivorPlace::OnResquestStuffProvivded));
}

void SurvivorPlace::OnDestroy() {
    SavedSurvivorEvent.Clear();
}

void SurvivorPlace::OnResquestStuffProvivded() {
    // Subscribers run at once, while the place still looks as it did; the disable clip follows
    // only after kDisableDelay.
    if (SavedSurvivorEvent.HasSubscribers()) SavedSurvivorEvent.Invoke();
    Analytics::DesignEvent("Survivour Unlocked : " + Key());
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &SurvivorPlace::PlayDisable),
                                kDisableDelay);
}

void SurvivorPlace::PlayDisable() {
    // The clip is picked by name, so placeAnimation has to hold one called exactly this.
    if (Animation* a = placeAnimation.Get()) a->Play("SurvivorPlace_Disable");
}

void SurvivorPlace::FocusCamera(float delay) {
    // Without a camera instance the request is dropped. The delay is handed on with the focus data
    // and not waited for here, so the call returns straight away.
    if (CameraFollow* camera = CameraFollow::Instance.Get())
        camera->AddFocusTarget(CameraFocusData(GetNode(), kFocusTime, delay, true, true));
}

void SurvivorPlace::Describe(Schema<SurvivorPlace>& s) {
    s.Field("unlocker", &SurvivorPlace::unlocker)
        .Field("playerProvider", &SurvivorPlace::playerProvider)
        .Field("placeAnimation", &SurvivorPlace::placeAnimation);
}

}  // namespace holdout
