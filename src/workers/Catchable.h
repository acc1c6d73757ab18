// A kit module: an object that a catcher catches by staying close to it for a while. Chasers come
// and go; one catcher at a time runs a catch, whose progress falls from 1 to 0 over catchDuration
// divided by the catcher's power; at its end the object is caught for good and both sides are told.
// A game supplies CanCatched and reports ranges through its catchers.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "workers/ICatchable.h"

namespace holdout {

class Catchable : public Component, public ICatchable {
public:
    Action<Catchable*> CatchingStartedEvent;
    Action<Catchable*> CatchingCanceledEvent;
    Action<Catchable*> CatchingCompletedEvent;
    /// The first chaser arrived.
    Action<> ChasingStartEvent;
    /// The last chaser left.
    Action<> ChasingEndEvent;
    /// Authored: seconds of a catch at catching power 1.
    float catchDuration = 1.f;

    float CatchProgress() const { return catchProgress_; }
    ICatcher* MainCatcher() const { return mainCatcher_; }
    const std::vector<ICatcher*>& AllChasers() const { return allChasers_; }
    bool IsCatched() const { return isCatched_; }
    /// The catcher whose catch runs, else the first chaser, else none.
    ICatcher* MainChaser() const;
    bool HasCatcher() const { return mainCatcher_ != nullptr; }
    bool IsReadyToCatch() const { return !mainCatcher_ && CanCatched(); }

    void StartChasing(ICatcher* catcher) override { OnStartChasing(catcher); }
    void StopChasing(ICatcher* catcher) override { OnStopChasing(catcher); }
    bool StartCatching(ICatcher* catcher) override { return OnStartCatching(catcher); }
    bool StopCatching(ICatcher* catcher) override { return OnStopCatching(catcher); }

    /// Whether the object can be caught now.
    virtual bool CanCatched() const = 0;
    virtual void OnStartChasing(ICatcher* catcher);
    virtual void OnStopChasing(ICatcher* catcher);
    virtual bool OnStartCatching(ICatcher* catcher);
    virtual bool OnStopCatching(ICatcher* catcher);

    void OnDestroy() override;

    static void Describe(Schema<Catchable>& s) { s.Field("catchDuration", &Catchable::catchDuration); }

private:
    Routine CatchingProgress();

    float catchProgress_ = 1.f;
    ICatcher* mainCatcher_ = nullptr;
    std::vector<ICatcher*> allChasers_;
    bool isCatched_ = false;
    RoutineHandle catchingRoutine_;
};

}  // namespace holdout
