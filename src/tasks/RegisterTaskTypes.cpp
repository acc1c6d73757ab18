/*
 * Enters the task and tutorial types in the type registry, so that authored content can use them,
 * and binds the reward button's click method. Task and tutorial descriptions are registered as
 * assets, the scene behaviours as components. A new binder or tutorial step needs its own line
 * here.
 */
#include "tasks/RegisterTaskTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "platform/ui/ClickMethods.h"
#include "tasks/ExtraTutorial_SurvivorWorkerPlace.h"
#include "tasks/GameTaskHandler.h"
#include "tasks/GameTaskUIHandler.h"
#include "tasks/HandTutorial.h"
#include "tasks/MaterialTiling.h"
#include "tasks/TaskBinder_FactoryProduct.h"
#include "tasks/TaskBinder_ItemCollected.h"
#include "tasks/TaskBinder_ShelterFed.h"
#include "tasks/TaskBinder_ShelterLevel.h"
#include "tasks/TaskBinder_SurvivorSaved.h"
#include "tasks/TaskBinder_Unlock.h"
#include "tasks/TaskBinder_ZombieDefeated.h"
#include "tasks/TaskInfo.h"
#include "tasks/TaskRewarder.h"
#include "tasks/TutorialDrawer.h"
#include "tasks/TutorialHelper.h"
#include "tasks/TutorialManager.h"
#include "tasks/Tutorial_CutTree.h"
#include "tasks/Tutorial_MakePlanks.h"
#include "tasks/Tutorial_SaveTheFirstWorker.h"
#include "tasks/Tutorial_UnlockSecondCell.h"
#include "tasks/Tutorial_UnlockThirdCell.h"

namespace holdout {

void RegisterTaskTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterAsset<TaskInfo>();
    r.RegisterComponent<GameTaskHandler>();
    r.RegisterComponent<GameTaskUIHandler>();
    // The string is the key by which authored buttons find the method, so it has to keep this
    // spelling even if the method is renamed.
    ClickMethods::Register<GameTaskUIHandler>("OnRewared", &GameTaskUIHandler::OnRewared);
    r.RegisterComponent<HandTutorial>();
    r.RegisterComponent<TaskRewarder>();
    // The binders' common bases have no entry of their own; each binder's Describe pulls in their
    // fields, such as taskInfo, through Base.
    r.RegisterComponent<TaskBinder_ItemCollected>();
    r.RegisterComponent<TaskBinder_FactoryProduct>();
    r.RegisterComponent<TaskBinder_Unlock>();
    r.RegisterComponent<TaskBinder_SurvivorSaved>();
    r.RegisterComponent<TaskBinder_ShelterFed>();
    r.RegisterComponent<TaskBinder_ShelterLevel>();
    r.RegisterComponent<TaskBinder_ZombieDefeated>();

    // An asset like TaskInfo, while the tutorial types after it are components placed on nodes.
    r.RegisterAsset<TutorialHelper>();
    r.RegisterComponent<TutorialManager>();
    r.RegisterComponent<TutorialDrawer>();
    r.RegisterComponent<Tutorial_CutTree>();
    r.RegisterComponent<Tutorial_UnlockSecondCell>();
    r.RegisterComponent<Tutorial_SaveTheFirstWorker>();
    r.RegisterComponent<Tutorial_UnlockThirdCell>();
    r.RegisterComponent<Tutorial_MakePlanks>();
    r.RegisterComponent<MaterialTiling>();
    r.RegisterComponent<ExtraTutorial_SurvivorWorkerPlace>();
}

}  // namespace holdout
