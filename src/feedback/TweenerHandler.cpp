/*
 * The latest created handler takes over Instance; destroying an earlier one leaves it set.
 */
#include "feedback/TweenerHandler.h"

namespace holdout {

void TweenerHandler::OnCreate() {
    Instance = Ref<TweenerHandler>(this);
}

void TweenerHandler::OnDestroy() {
    if (Instance.Unchecked() == this) Instance.Reset();
}

}  // namespace holdout
