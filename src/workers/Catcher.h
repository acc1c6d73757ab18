// A kit module: a character that catches the catchables in its range. While anything is in range
// it loops once a frame and starts a catch on every free catchable, as long as it may catch.
// A game supplies Transform, CatchingPowerCoef and CanCatch, and reports catchables entering and
// leaving the range through CatchableEnter and CatchableExit.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "workers/ICatcher.h"

namespace holdout {

class ICatchable;

class Catcher : public Component, public ICatcher {
public:
    Action<ICatchable*> CatchingCompletedEvent;
    /// Its first running catch began.
    Action<> ChasingStartedEvent;
    /// It has no running catch any more.
    Action<> ChasingEndEvent;
    /// In arrival order.
    std::vector<ICatchable*> inRangeCatchables;
    /// The catchables on which its catch runs.
    std::vector<ICatchable*> catchingCatchables;

    /// Whether it may start catches now.
    virtual bool CanCatch() const = 0;
    virtual Routine CatchingLoop();
    virtual void CatchableEnter(ICatchable* catchable);
    virtual void CatchableExit(ICatchable* catchable);
    virtual void OnCatchingStarted(ICatchable* catchable);
    virtual void OnCatchingCanceled(ICatchable* catchable);
    void CatchingCompleted(ICatchable* catchable) override;
    virtual void OnCatchingStateChanged();

    void OnDestroy() override;

    static void Describe(Schema<Catcher>&) {}

private:
    RoutineHandle catchingRoutine_;
    /// The range as it stood when a loop step began (a catch may complete during the step).
    std::vector<ICatchable*> scratch_;
};

}  // namespace holdout
