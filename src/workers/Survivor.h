// A survivor waiting in its place. Once the place's unlocker is paid it follows the player (idle
// and chase states) until a workplace of its kind takes it; then it is stored as at work and its
// place is hidden for good.
#pragma once

#include <string>

#include "core/StateMachine.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "workers/SurvivorState.h"

namespace holdout {

class Animator;
class Mover;
class ParticleSystem;
class PlayerProvider;
class Rigidbody;
class Savior;
class SurvivorState_ChasePlayer;
class SurvivorState_Idle;
class Unlocker_Survivor;

class Survivor : public StateMachine<SurvivorState> {
public:
    // ---- authored ----
    Ref<SurvivorState_Idle> idleState;
    Ref<SurvivorState_ChasePlayer> chasePlayerState;
    Ref<Rigidbody> myRigidBody;
    Ref<Animator> myAnimator;
    /// The kind of worker it becomes: a worker storage's workerKey, or "FactoryWorker".
    std::string survivorType;
    Ref<Unlocker_Survivor> unlocker;
    /// The place's visuals; hidden once the survivor is at work.
    Ref<Node> root;
    Ref<ParticleSystem> teleportParticle;
    /// Whose savior leads a survivor that was freed in an earlier run but never reached its
    /// workplace: at the next start it joins the player instead of waiting in its paid place.
    PlayerProvider* playerProvider = nullptr;

    // ---- found on creation ----
    Ref<holdout::Mover> mover;

    // ---- run time ----
    /// The player's savior, once freed.
    Ref<holdout::Savior> Savior;
    bool CanFollowPlayer = false;
    bool ReachedWorkPlace = false;

    const std::string& SurvivorType() const { return survivorType; }
    /// "IsOnWork" + the unlocker data's key; read and written in the store on every access.
    bool HasPutToWork() const;
    void SetHasPutToWork(bool value);

    /// Two units short of the savior on the line from the survivor (the survivor's own position
    /// without a savior).
    Vec3 FollowPoint() const;

    /// The place's price is met (or it was met in an earlier run): follow the payer.
    void OnRequestedStuffProvided();
    /// A workplace took the survivor.
    void OnReachedToWorkPlace();
    void Teleported();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(Schema<Survivor>& s);

private:
    std::string PrefsKey() const;
};

}  // namespace holdout
