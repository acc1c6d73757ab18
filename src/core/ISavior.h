// What a workplace asks of the character that leads a freed survivor to it: whether it leads one,
// of which kind, and the hand-over that puts the survivor to work.
#pragma once

#include <string_view>

namespace holdout {

class ISavior {
public:
    virtual ~ISavior() = default;
    virtual bool DoesHaveSurvivor() const = 0;
    virtual void SetDoesHaveSurvivor(bool value) = 0;
    /// The kind of worker the survivor being led becomes; empty when none is led.
    virtual std::string_view LedSurvivorType() const = 0;
    /// The workplace took the survivor: it goes to work and leaves the player's side.
    virtual void RaiseReachedToWorkPlace() = 0;
};

}  // namespace holdout
