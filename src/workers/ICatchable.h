// The catchable side of the catching kit: what a catcher asks of the objects it chases.
#pragma once

namespace holdout {

class ICatcher;

class ICatchable {
public:
    virtual ~ICatchable() = default;
    virtual void StartChasing(ICatcher* catcher) = 0;
    virtual void StopChasing(ICatcher* catcher) = 0;
    /// False when the catch cannot start (already caught, caught by another, not catchable now).
    virtual bool StartCatching(ICatcher* catcher) = 0;
    /// False when `catcher` is not the one whose catch runs.
    virtual bool StopCatching(ICatcher* catcher) = 0;
};

}  // namespace holdout
