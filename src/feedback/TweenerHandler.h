// The scene's one tween driver, reached through Instance.
#pragma once

#include "feedback/Tweener.h"
#include "platform/scene/Ref.h"

namespace holdout {

class TweenerHandler : public Tweener {
public:
    /// Set on creation, cleared when destroyed; tests false when there is none.
    static inline Ref<TweenerHandler> Instance;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<TweenerHandler>& s) { s.Base<Tweener>(); }
};

}  // namespace holdout
