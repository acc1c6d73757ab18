/*
 * Takes a survivor from its paid place to its workplace, driven by two events. The unlocker's
 * event, subscribed in OnStart, finds a savior, ties the two together and permits following; the
 * savior's event then stores the survivor as at work and hides it. The stored flag is checked at
 * the next start, before any subscription, so a survivor already at work never follows again.
 */
#include "workers/Survivor.h"

#include "core/PlayerProvider.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "workers/Savior.h"
#include "workers/SurvivorState_ChasePlayer.h"
#include "workers/SurvivorState_Idle.h"
#include "world/Unlocker_Survivor.h"

namespace holdout {

namespace {
/// How far short of the savior the follow point lies.
constexpr float kFollowGap = 2.f;
}  // namespace

// Keyed by the unlocker's data rather than by the survivor, so the flag is found again when the
// same place is loaded.
std::string Survivor::PrefsKey() const {
    const Unlocker_Survivor* u = unlocker.Get();
    return Prefs::Key("IsOnWork", u ? u->data.PrefsKey() : std::string());
}

bool Survivor::HasPutToWork() const {
    return Prefs::GetBool(PrefsKey(), false);
}

void Survivor::SetHasPutToWork(bool value) {
    Prefs::SetBool(PrefsKey(), value);
}

Vec3 Survivor::FollowPoint() const {
    const holdout::Savior* s = Savior.Get();
    const Vec3 at = node().Position();
    if (!s) return at;
    const Vec3 saviorAt = s->GetNode()->Position();
    // On the ground: a survivor landing right by its savior, a little higher or lower, would
    // otherwise follow a point far up or down and climb the air lying on its back.
    Vec3 away = at - saviorAt;
    away.y = 0.f;
    // Straight above or below the savior no direction is left, so the point goes behind the
    // savior. Forward may be tilted, hence the second flattening.
    if (math::Normalize(away) == Vec3Zero) away = -s->GetNode()->Forward();
    away.y = 0.f;
    // Savior at (0,0,0) and survivor at (5,1,0) give (2,0,0), at the savior's height. A survivor
    // at (1,0,0) gets the same point, so one standing too close is sent outwards.
    return saviorAt + kFollowGap * math::Normalize(away);
}

void Survivor::OnCreate() {
    StateMachine<SurvivorState>::OnCreate();
    mover = Ref<holdout::Mover>(GetComponent<holdout::Mover>());
}

void Survivor::OnStart() {
    StateMachine<SurvivorState>::OnStart();
    // Returning here skips the subscription, so the unlocker cannot set this survivor following
    // again.
    if (HasPutToWork()) {
        if (Node* r = root.Get()) r->SetActive(false);
        return;
    }
    if (Unlocker_Survivor* u = unlocker.Get())
        ListenUntilDestroyed(u->onUnlockedEvent,
                             Delegate<void()>::Bind(this, &Survivor::OnRequestedStuffProvided));
}

void Survivor::OnRequestedStuffProvided() {
    Unlocker_Survivor* u = unlocker.Get();
    Node* payer = u ? u->Savior.Get() : nullptr;
    holdout::Savior* savior = payer ? payer->GetComponent<holdout::Savior>() : nullptr;
    if (!savior && !CanFollowPlayer && playerProvider) {
        // Paid in an earlier run: the unlocker is done and will not take a payer again.
        holdout::Savior* players = playerProvider->GetSavior();
        // A savior leads one survivor at a time: if the player already has one, this survivor
        // stays in its place.
        if (players && !players->DoesHaveSurvivor()) savior = players;
    }
    if (!savior) return;
    // Leaves the place's hierarchy, so it no longer moves or hides with it.
    node().SetParent(nullptr, true);
    Savior = Ref<holdout::Savior>(savior);
    savior->SetSurvivor(this);
    // The reference and the flag are set separately, and the check above reads only the flag;
    // without this a second survivor could claim the same savior.
    savior->SetDoesHaveSurvivor(true);
    ListenUntilDestroyed(savior->ReachedToWorkPlaceEvent,
                         Delegate<void()>::Bind(this, &Survivor::OnReachedToWorkPlace));
    CanFollowPlayer = true;
}

void Survivor::OnReachedToWorkPlace() {
    SetHasPutToWork(true);
    if (Node* r = root.Get()) r->SetActive(false);
    // Detached from its place since it began following, the survivor is not covered by hiding root
    // and has to be switched off itself.
    node().SetActive(false);
}

void Survivor::Teleported() {
    if (ParticleSystem* p = teleportParticle.Get()) p->Play();
}

void Survivor::Describe(Schema<Survivor>& s) {
    s.Base<StateMachine<SurvivorState>>()
        .Field("idleState", &Survivor::idleState)
        .Field("chasePlayerState", &Survivor::chasePlayerState)
        .Field("myRigidBody", &Survivor::myRigidBody)
        .Field("myAnimator", &Survivor::myAnimator)
        .Field("survivorType", &Survivor::survivorType)
        .Field("unlocker", &Survivor::unlocker)
        .Field("root", &Survivor::root)
        .Field("teleportParticle", &Survivor::teleportParticle)
        .Field("playerProvider", &Survivor::playerProvider);
}

}  // namespace holdout
