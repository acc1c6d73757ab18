// ComponentExtensions are the delayed calls a component hosts: after a delay, in the next frame,
// or once a condition holds. They are the host's routines, so they never run once the host's node
// was deactivated or the host destroyed. Cancelling matches actions by identity: a freshly made
// `Delegate::Bind(obj, &C::M)` cancels a call made with another binding of the same pair.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/scene/Delegate.h"

namespace holdout {

class Component;

class ComponentExtensions {
public:
    using Callback = Delegate<void()>;

    /// Runs `action` after `delay` seconds of game time (0 still waits a frame). Nothing happens
    /// if the host is absent or its node inactive.
    static void Invoke(Component* host, Callback action, float delay);
    /// Runs `action` in the next frame.
    static void Invoke(Component* host, Callback action);
    /// Runs `action` in the first frame, from the next one on, in which `condition()` is true.
    static void Invoke(Component* host, Callback action, std::function<bool()> condition);

    /// Cancels every pending call of `host` whose action equals `action`.
    static void CancelInvoke(Component* host, const Callback& action);
    /// Cancels every pending call of `host`.
    static void CancelAllInvoke(Component* host);
    /// Pending calls of `host`.
    static size_t PendingCount(const Component* host);
};

}  // namespace holdout
