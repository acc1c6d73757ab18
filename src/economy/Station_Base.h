// A station: a spot on the ground where a character hands items to, or takes them from, a
// target just by standing there. The station names the target and the activation time and
// broadcasts what happens at the spot; its activator runs the visits and its visual shows them.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

template <class T = void>
class Station_Base;

/// The untyped part every station shares; activators and visuals hold stations through it.
template <>
class Station_Base<void> : public Component {
public:
    /// Seconds a visitor stands in the spot before the first transfer step; also the ring's fill time.
    float activationTime = 1.f;
    /// Carries a price. Wired to the visual; no station of the factories or storages raises it.
    Action<float> OnStart;
    /// A visitor was admitted; carries activationTime.
    Action<float> OnEnterStation;
    /// A tracked visitor left.
    Action<> OnExitStation;
    /// Carries the amount paid so far; wired to the visual only.
    Action<float> OnStationStay;
    /// The station's purpose is fulfilled; wired to the visual only.
    Action<> AfterActivation;

    float ActivationTime() const { return activationTime; }

    static void Describe(Schema<Station_Base>& s) {
        s.Field("activationTime", &Station_Base::activationTime);
    }
};

/// A station whose target is a T (a factory, a worker storage).
template <class T>
class Station_Base : public Station_Base<void> {
public:
    /// The authored target; null once it is gone.
    Ref<T> _value;

    virtual T* Value() const = 0;

    static void Describe(Schema<Station_Base>& s) {
        s.template Base<Station_Base<void>>().Field("_value", &Station_Base::_value);
    }
};

}  // namespace holdout
