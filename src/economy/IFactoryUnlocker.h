// What a factory needs of its unlock area: whether it is paid, and the announcement of the unlock.
// The area itself lives with the world's other unlock areas.
#pragma once

#include "platform/scene/Action.h"

namespace holdout {

class IFactoryUnlocker {
public:
    virtual ~IFactoryUnlocker() = default;
    virtual bool IsFactoryUnlocked() const = 0;
    /// Raised once when the area is paid off, and again at every start of a paid one.
    virtual Action<>& FactoryUnlockedEvent() = 0;
};

}  // namespace holdout
