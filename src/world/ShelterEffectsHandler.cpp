/*
 * Plays the level-up show as one timed routine. The demander's event reaches OnDemandProvided,
 * which starts Show; Show then switches three groups of nodes, the display and the player's input
 * between waits. The handle in show_ keeps a single show running at a time.
 */
#include "world/ShelterEffectsHandler.h"

#include "camera/CameraFollow.h"
#include "core/IPlayerInputSwitch.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
// Empty references are skipped, so a list may have gaps.
void SetAll(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& n : nodes)
        if (Node* node = n.Get()) node->SetActive(active);
}
}  // namespace

void ShelterEffectsHandler::OnStart() {
    if (ShelterResourceDemander* d = shelterResourceDemander.Get()) {
        ListenUntilDestroyed(d->DemandProvidedEvent,
                             Delegate<void()>::Bind(this, &ShelterEffectsHandler::OnDemandProvided));
    }
}

void ShelterEffectsHandler::OnDemandProvided() {
    // A second completion during a show (a table of tiny levels) starts over from the top.
    show_.Stop();
    show_ = StartRoutine(Show());
}

void ShelterEffectsHandler::SetInput(bool on) const {
    // Without a provider or a controller the input is left alone and the show runs on.
    IPlayerInputSwitch* player =
        playerProvider ? playerProvider->GetPlayerController<IPlayerInputSwitch>() : nullptr;
    if (!player) return;
    if (on)
        player->GetInputOn();
    else
        player->GetInputOff();
}

Routine ShelterEffectsHandler::Show() {
    if (showStartedEvent.HasSubscribers()) showStartedEvent.Invoke();
    if (Node* display = ui.Get()) display->SetActive(false);
    if (CameraTarget* target = myCamTarget.Get()) {
        // The close settings go onto the target before the shot is requested, so the camera finds
        // them in place when it takes the shot.
        target->properties = closeView;
        // The close-up is a shot of the shelter that lasts as long as the player is held; the
        // show gives the joystick back itself, on time, whatever the camera is doing then.
        if (CameraFollow* camera = CameraFollow::Instance.Get())
            camera->AddFocusTarget(CameraFocusData(target->GetNode(), kHeldTime, 0.f, true, true));
    }
    SetInput(false);
    co_await Seconds(kCloseInTime);

    // Reached 1.3 seconds in; the charge follows at 1.7 and the lightning returns at 2.7.
    SetAll(lightningStuff, false);
    co_await Seconds(kDarkTime);

    SetAll(effectStuff, true);
    co_await Seconds(kChargeTime);

    SetAll(effectStuff, false);
    SetAll(lightningStuff, true);
    SetAll(circleGrowEffects, true);
    if (Node* display = ui.Get()) display->SetActive(true);
    // Called only now, with the display active again, so the demander's follow-up falls together
    // with the growth effects rather than with the dark phase.
    if (ShelterResourceDemander* d = shelterResourceDemander.Get()) d->AfterLevelUpEffects();
    co_await Seconds(kGrowTime);

    SetAll(circleGrowEffects, false);
    // 1.3 + 0.4 + 1 + 2 gives 4.7 seconds, which equals kHeldTime, the length of the camera shot.
    // A wait added above must be added to that sum too.
    SetInput(true);
    // The player already moves during this last second; the end event comes at 5.7.
    co_await Seconds(kSettleTime);
    if (showEndedEvent.HasSubscribers()) showEndedEvent.Invoke();
}

void ShelterEffectsHandler::Describe(Schema<ShelterEffectsHandler>& s) {
    s.Field("playerProvider", &ShelterEffectsHandler::playerProvider)
        .Field("shelterResourceDemander", &ShelterEffectsHandler::shelterResourceDemander)
        .Field("closeView", &ShelterEffectsHandler::closeView)
        .Field("myCamTarget", &ShelterEffectsHandler::myCamTarget)
        .Field("ui", &ShelterEffectsHandler::ui)
        .Field("lightningStuff", &ShelterEffectsHandler::lightningStuff)
        .Field("effectStuff", &ShelterEffectsHandler::effectStuff)
        .Field("circleGrowEffects", &ShelterEffectsHandler::circleGrowEffects);
}

}  // namespace holdout
