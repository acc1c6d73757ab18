/*
 * Turns what an Unlocker_Platform reports into progress events, a level-up and the steps that
 * follow it. OnStart wires a locked platform to its unlocker and to the level; payments then reach
 * UnlockerProviding, and the unlock reaches OnUnlocked. From there two timers run: SendLevelSplash
 * after 0.5 s, and RaiseAfterLevelUp after 1.5 s, whose event comes back to OnLevelUpDone on the
 * platforms that were locked at start. Those ask their unlockers to look again one second later.
 * The shared flag LevelNumber::HasJustLeveledUp links an unlock to its badge.
 */
#include "world/Platform.h"

#include "camera/CameraFollow.h"
#include "core/AfterLevelUpActionEvent.h"
#include "core/ComponentExtensions.h"
#include "core/LevelNumber.h"
#include "core/PartShelterReqStuffEvent.h"
#include "core/PooledComponent.h"
#include "feedback/Splash2DLerpers.h"
#include "feedback/SplashHandler.h"
#include "platform/device/Analytics.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/LevelDisplayer.h"

namespace holdout {

namespace {
constexpr float kBadgeDelay = 0.5f;
constexpr float kAfterLevelUpDelay = 1.5f;
constexpr float kLookAgainDelay = 1.f;
constexpr int kFocusFromLevel = 3;
constexpr float kFocusTime = 2.f;
}  // namespace

UnlockerData_Platform* Platform::UnlockerData() const {
    Unlocker_Platform* u = unlocker.Get();
    return u ? &u->PlatformData() : nullptr;
}

void Platform::OnStart() {
    // The flight starts in the world and ends at a UI icon, so each end gets its own camera. This
    // stands before the early return, so platforms already open are set up too.
    if (SplashData2D* data = lvlSplashData.Get()) {
        data->SetStartPosConverterCamera(SplashHandler::WorldCamera());
        data->SetEndPosConverterCamera(SplashHandler::UICamera());
    }
    Unlocker_Platform* u = unlocker.Get();
    // An open platform subscribes to nothing and keeps its authored form, so an unlock announced
    // again at a later start cannot raise the level twice.
    if (!u || u->PlatformData().IsUnlocked()) return;
    wasLockedAtStart_ = true;
    // What earlier visits paid counts in the progress from the start, not only what this scene's do.
    provided = 0;
    for (const PlatformUnlockResource& r : u->PlatformData().unlockResources)
        provided += r.GetProvidedAmount(u->PlatformData().prefsKey);
    unlocked_ = u->onUnlockedEvent.Subscribe(Delegate<void()>::Bind(this, &Platform::OnUnlocked));
    ListenUntilDestroyed(u->showEvent, Delegate<void(int)>::Bind(this, &Platform::UnlockerShow));
    ListenUntilDestroyed(u->providingEvent,
                         Delegate<void(int, int)>::Bind(this, &Platform::UnlockerProviding));
    KeepUntilDestroyed(
        AfterLevelUpActionEvent::Subscribe(Delegate<void()>::Bind(this, &Platform::OnLevelUpDone)));
    // The level also rises when the shelter completes a level, and no platform announces that
    // one: without this a pad that opens then would take payment under a hidden panel.
    KeepUntilDestroyed(LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &Platform::OnLevelChanged)));
    // The unlocker's first show may come before this platform or the progress bar listen (their
    // start order is the engine's); the progress is reported once more when every start has run.
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Platform::ReportAtStart));
    if (Node* g = graphic.Get()) g->SetActive(false);
    if (Node* ground = groundCollider.Get()) ground->SetActive(false);
    if (Node* wall = wallCollider.Get()) wall->SetActive(true);
}

void Platform::UnlockerShow(int allCount) {
    if (UnlockerData_Platform* data = UnlockerData())
        PartShelterReqStuffEvent::Invoke(data->unlockLevel, allCount, provided);
}

void Platform::ReportAtStart() {
    Unlocker_Platform* u = unlocker.Get();
    // Only a platform on offer reports: its unlocker is active and the level has reached
    // unlockLevel.
    if (!u || !u->GetNode()->ActiveInHierarchy() || LevelNumber::Value() < u->PlatformData().unlockLevel)
        return;
    UnlockerShow(u->allCount);
}

void Platform::UnlockerProviding(int allCount, int paid) {
    // paid is the size of this payment and provided the running total: with 9 stored and 2 paid
    // now, the event carries 11.
    provided += paid;
    if (UnlockerData_Platform* data = UnlockerData())
        PartShelterReqStuffEvent::Invoke(data->unlockLevel, allCount, provided);
}

void Platform::OnUnlocked() {
    // A fresh unlock happens once; the unlocker's later announcements (at later starts) find
    // this platform unsubscribed.
    unlocked_.Reset();
    if (UnlockerData_Platform* data = UnlockerData()) Analytics::DesignEvent("LevelUp : " + data->prefsKey);
    if (Node* g = graphic.Get()) g->SetActive(true);
    if (Node* ground = groundCollider.Get()) ground->SetActive(true);
    if (Node* wall = wallCollider.Get()) wall->SetActive(false);
    LevelNumber::SetValue(LevelNumber::Value() + 1);
    // SendLevelSplash consumes this flag half a second later. When two platforms unlock within
    // that time, the first call clears it and the second returns, so one badge flies for both.
    LevelNumber::HasJustLeveledUp = true;
    if (ParticleSystem* p = unlockParticle.Get()) p->Play();
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Platform::SendLevelSplash), kBadgeDelay);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Platform::RaiseAfterLevelUp),
                                kAfterLevelUpDelay);
}

void Platform::RaiseAfterLevelUp() {
    AfterLevelUpActionEvent::Invoke();
}

void Platform::SendLevelSplash() {
    if (!LevelNumber::HasJustLeveledUp) return;
    LevelNumber::HasJustLeveledUp = false;
    LevelDisplayer* display = LevelNumber::LevelDisplayer.Get();
    SplashHandler* driver = SplashHandler::Instance.Get();
    SplashData2D* data = lvlSplashData.Get();
    Node* icon = display ? display->IconTransform() : nullptr;
    if (!display || !driver || !data || !icon) {
        // Without a badge to fly, the display still learns the new level.
        if (display) display->AfterSplash(nullptr, nullptr);
        return;
    }
    LevelSplashObject* badge = PooledComponent::Get(levelSplashObjectTemplate, true);
    if (!badge) {
        display->AfterSplash(nullptr, nullptr);
        return;
    }
    badge->Initial(driver->GetNode(), data->SplashSprite(), data->ImageSize(), false);
    auto lerper = std::make_shared<SplashPosition2D_Transform>(GetNode(), icon, badge->MyRectransform(),
                                                               data->GetDuration(), data);
    // Added before StartSplash so the end of the flight cannot be missed. Here the display is told
    // when the badge's flight ends; the fallback paths above tell it at once.
    lerper->SplashEndEvent().Add(
        Delegate<void(ISplashLerper*, ISplashObject*)>::Bind(display, &LevelDisplayer::AfterSplash));
    driver->StartSplash(lerper, badge);
}

void Platform::OnLevelUpDone() {
    if (!wasLockedAtStart_) return;
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Platform::LookAgain), kLookAgainDelay);
    UnlockerData_Platform* data = UnlockerData();
    if (!data) return;
    // Every platform still locked whose level has been reached asks for the camera, not just those
    // this level opened. At level 4, an unlockLevel of 3 or 4 qualifies, 2 does not because it is
    // below kFocusFromLevel, and 5 has to wait.
    if (LevelNumber::Value() >= data->unlockLevel && !data->IsUnlocked() &&
        data->unlockLevel >= kFocusFromLevel)
        if (CameraFollow* camera = CameraFollow::Instance.Get())
            camera->AddFocusTarget(CameraFocusData(GetNode(), kFocusTime, 0.f, true, true));
}

void Platform::OnLevelChanged(int /*lvl*/) {
    // One paid platform leads to two looks by the others: this one a second after the level
    // change, and another through OnLevelUpDone 2.5 s after the unlock (1.5 + 1).
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Platform::LookAgain), kLookAgainDelay);
}

void Platform::LookAgain() {
    if (Unlocker_Platform* u = unlocker.Get()) u->ShowAfterLevelUp();
}

void Platform::Describe(Schema<Platform>& s) {
    s.Field("unlocker", &Platform::unlocker)
        .Field("graphic", &Platform::graphic)
        .Field("groundCollider", &Platform::groundCollider)
        .Field("wallCollider", &Platform::wallCollider)
        .Field("unlockParticle", &Platform::unlockParticle)
        .Field("lvlSplashData", &Platform::lvlSplashData)
        .Field("levelSplashObjectTemplate", &Platform::levelSplashObjectTemplate);
}

}  // namespace holdout
