// The catcher side of the catching kit: what a catchable asks of the one catching it.
#pragma once

namespace holdout {

class ICatchable;
class Node;

class ICatcher {
public:
    virtual ~ICatcher() = default;
    virtual Node* Transform() const = 0;
    /// The speed factor of its catches.
    virtual float CatchingPowerCoef() const = 0;
    /// A catch of this catcher completed.
    virtual void CatchingCompleted(ICatchable* catchable) = 0;
};

}  // namespace holdout
