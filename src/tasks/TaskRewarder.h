// Pays a task's reward: the cash goes into the player's inventory at once, and a burst of coins
// jumps out around the character on screen, then the coins fly one after another into the cash
// entry of the inventory bar, each making it bounce.
#pragma once

#include "core/PlayerProvider.h"
#include "core/RandomInRanges.h"
#include "feedback/SplashData.h"
#include "feedback/TaskRewardSplashObject.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "tasks/GameTaskHandler.h"
#include "ui/InventoryUIItem.h"

namespace holdout {

class ISplashLerper;
class ISplashObject;

class TaskRewarder : public Component {
public:
    /// Seconds over which the coins' arrivals are spread.
    static constexpr float splashToUIDiffrenceTime = 0.65f;
    /// Coins per payout: from kMinCoins to kMaxCoins, both included, whatever the amount.
    static constexpr int kMinCoins = 14;
    static constexpr int kMaxCoins = 17;

    /// Unset: the scene's handler (GameTaskHandler::Instance).
    Ref<GameTaskHandler> gameTaskHandler;
    ScriptableInventoryItem* cash = nullptr;
    PlayerProvider* playerProvider = nullptr;
    TemplateRef<TaskRewardSplashObject> taskRewardSplashObjectTemplate;
    /// The burst around the character.
    Ref<SplashData2D> splashData;
    /// The flight into the bar.
    Ref<SplashData2D> splashDataPart2;
    /// Burst radii, in metres around the character.
    RandomInRanges firstPartSplashRandomRange;
    /// The bar's cash entry; found once the bar has made its entries.
    Ref<InventoryUIItem> item;
    int splashCount = 0;
    int doneSplashCount = 0;
    float diffrenceBetweenSplash = 0.f;
    float currentDiff = 0.f;

    void OnStart() override;
    void OnDestroy() override;

    void TutorialStepReward(int amount);
    void SendSplash();
    void OnFirstPartOfSplashEnds(ISplashLerper* lerper, ISplashObject* coin);
    void OnSecondPartSplashEnd(ISplashLerper* lerper, ISplashObject* coin);

    static void Describe(Schema<TaskRewarder>& s);

private:
    Routine Prepare();
    Routine StartSecondPart(std::shared_ptr<ISplashLerper> lerper, Ref<TaskRewardSplashObject> coin,
                            float delay);
    void Finish();
    bool suppressing_ = false;
};

}  // namespace holdout
