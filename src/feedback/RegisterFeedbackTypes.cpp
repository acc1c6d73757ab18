/*
 * Hands the feedback component types to the shared TypeRegistry in one pass, so that authored data
 * can refer to them. The function keeps no state of its own, and a new component type joins by
 * gaining a line here.
 */
#include "feedback/RegisterFeedbackTypes.h"

#include "feedback/CollectedAnimHandler.h"
#include "feedback/CollectedAnimObject.h"
#include "feedback/GlowLine.h"
#include "feedback/LevelSplashObject.h"
#include "feedback/MaterialPropertyLerper_Color.h"
#include "feedback/SplashData.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashManager.h"
#include "feedback/SplashObject2D.h"
#include "feedback/SplashObject3D.h"
#include "feedback/SplashSolo.h"
#include "feedback/TaskRewardSplashObject.h"
#include "feedback/Tweener.h"
#include "feedback/TweenerHandler.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterFeedbackTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<Tweener>();
    r.RegisterComponent<TweenerHandler>();
    // Splasher is registered as well as SplashHandler, which derives from it and describes itself
    // on top of it.
    r.RegisterComponent<Splasher>();
    r.RegisterComponent<SplashHandler>();
    // The 2D and 3D settings are registered as concrete types; their common base SplashData has no
    // entry here and reaches the schema through their Describe functions.
    r.RegisterComponent<SplashData2D>();
    r.RegisterComponent<SplashData3D>();
    r.RegisterComponent<SplashObject2D>();
    r.RegisterComponent<SplashObject3D>();
    r.RegisterComponent<LevelSplashObject>();
    r.RegisterComponent<TaskRewardSplashObject>();
    r.RegisterComponent<MaterialPropertyLerper_Color>();
    r.RegisterComponent<GlowLine>();
    r.RegisterComponent<CollectedAnimHandler>();
    r.RegisterComponent<CollectedAnimObject>();
    r.RegisterComponent<SplashManager>();
    r.RegisterComponent<SplashSolo>();
}

}  // namespace holdout
