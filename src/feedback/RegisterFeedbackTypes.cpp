#include "feedback/RegisterFeedbackTypes.h"

#include "feedback/Tweener.h"
#include "feedback/TweenerHandler.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterFeedbackTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<Tweener>();
    r.RegisterComponent<TweenerHandler>();
}

}  // namespace holdout
