// On the player: holds the freed survivor being led to its workplace. The workplace that takes
// the survivor clears DoesHaveSurvivor and raises ReachedToWorkPlaceEvent.
#pragma once

#include "core/ISavior.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class PlayerProvider;
class Survivor;

class Savior : public Component, public ISavior {
public:
    /// Authored; the savior writes itself in on creation.
    PlayerProvider* playerProvider = nullptr;
    /// Raised by the workplace when it takes the survivor.
    Action<> ReachedToWorkPlaceEvent;

    bool DoesHaveSurvivor() const override { return doesHaveSurvivor_; }
    void SetDoesHaveSurvivor(bool value) override { doesHaveSurvivor_ = value; }
    holdout::Survivor* Survivor() const { return survivor_.Get(); }
    void SetSurvivor(holdout::Survivor* survivor);
    std::string_view LedSurvivorType() const override;
    void RaiseReachedToWorkPlace() override;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<Savior>& s);

private:
    Ref<holdout::Survivor> survivor_;
    bool doesHaveSurvivor_ = false;
};

}  // namespace holdout
