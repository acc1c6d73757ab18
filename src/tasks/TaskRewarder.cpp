/*
 * Turns a reward event into cash and a two-part coin show. TutorialStepReward credits the
 * inventory first and then launches the coins. Each coin bursts out from the character; the end of
 * that flight prepares a second one toward the bar's icon, which starts after a delay that grows
 * from coin to coin. Arrivals, including those of coins that could not fly, are counted in
 * OnSecondPartSplashEnd, and the last one switches the bar's own flights back on.
 */
#include "tasks/TaskRewarder.h"

#include <memory>

#include "feedback/Splash2DLerpers.h"
#include "feedback/SplashHandler.h"
#include "inventory/PlayerInventory.h"
#include "platform/math/Random.h"
#include "player/PlayerController.h"
#include "ui/InventoryUIDisplayer.h"

namespace holdout {

namespace {
using LerperEnd = Delegate<void(ISplashLerper*, ISplashObject*)>;
}

void TaskRewarder::OnStart() {
    StartRoutine(Prepare());
}

Routine TaskRewarder::Prepare() {
    // The bar makes its entries and the splash driver publishes its cameras during the first frame.
    co_await EndOfFrame();
    if (!gameTaskHandler) gameTaskHandler = GameTaskHandler::Instance;
    if (GameTaskHandler* h = gameTaskHandler.Get())
        ListenUntilDestroyed(h->OnRewardedEvent,
                             Delegate<void(int)>::Bind(this, &TaskRewarder::TutorialStepReward));
    if (InventoryUIDisplayer* bar = InventoryUIDisplayer::Instance.Get(); bar && cash)
        item = Ref<InventoryUIItem>(bar->GetUIItem(cash->ItemName()));
    if (SplashData2D* data = splashData.Get()) {
        // SendSplash reads this sprite back from the data for each coin, so the burst shows the
        // cash item's icon.
        if (cash) data->SetSplashSprite(cash->Icon());
        data->SetStartPosConverterCamera(SplashHandler::WorldCamera());
        data->SetEndPosConverterCamera(SplashHandler::WorldCamera());
    }
    if (SplashData2D* data = splashDataPart2.Get()) {
        // Both ends of the second flight are UI positions, the coin's own and the bar icon's,
        // hence the UI camera for both; the burst above starts and ends in the world.
        data->SetStartPosConverterCamera(SplashHandler::UICamera());
        data->SetEndPosConverterCamera(SplashHandler::UICamera());
    }
}

void TaskRewarder::OnDestroy() {
    // Coins still in the air when the scene ends must not leave the bar's own flights switched off.
    if (suppressing_)
        if (InventoryUIDisplayer* bar = InventoryUIDisplayer::Instance.Get()) bar->SetShouldSendSplash(true);
}

void TaskRewarder::TutorialStepReward(int amount) {
    InventoryUIDisplayer* bar = InventoryUIDisplayer::Instance.Get();
    if (bar) {
        // Switched off before the cash is added, so the bar's own flight does not run beside the
        // coins. suppressing_ records that this component still has to switch it back on, which
        // OnDestroy relies on.
        bar->SetShouldSendSplash(false);
        suppressing_ = true;
        // Retries the lookup when Prepare() left the entry unset.
        if (!item && cash) item = Ref<InventoryUIItem>(bar->GetUIItem(cash->ItemName()));
    }
    // The payout does not depend on the show: the cash is added even when there is no bar or no
    // coin can fly.
    if (PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr)
        inventory->Add(cash, amount, nullptr);
    // Both counters must be set before the first SendSplash, because a coin that cannot fly
    // reports its arrival inside that call. If none can fly, the last one already runs Finish()
    // from the loop below.
    doneSplashCount = 0;
    splashCount = Random::Range(kMinCoins, kMaxCoins + 1);
    // With 14 coins the step is about 0.046 s: the first coin to end its burst waits one step, the
    // last waits 14, which is the full 0.65 s.
    diffrenceBetweenSplash = currentDiff = splashToUIDiffrenceTime / static_cast<float>(splashCount);
    for (int i = 0, n = splashCount; i < n; ++i) SendSplash();
}

void TaskRewarder::SendSplash() {
    SplashHandler* driver = SplashHandler::Instance.Get();
    SplashData2D* data = splashData.Get();
    PlayerController* player = playerProvider ? playerProvider->GetPlayerController() : nullptr;
    // A coin is taken from the pool only when everything its flight needs is there.
    TaskRewardSplashObject* coin =
        driver && data && player ? PooledComponent::Get(taskRewardSplashObjectTemplate, true) : nullptr;
    if (!coin || !coin->MyRectransform()) {
        // A coin that cannot fly still arrives, so the payout ends.
        if (coin) coin->GetNode()->SetActive(false);
        OnSecondPartSplashEnd(nullptr, nullptr);
        return;
    }
    coin->Initial(driver->GetNode(), data->SplashSprite(), data->ImageSize(), false);
    // The point's y becomes world z, so the burst spreads horizontally at the character's height.
    // Each axis has its own radius: u = (0.5, -0.5) with r1 = 2 and r2 = 3 lands 1 along x and
    // -1.5 along z from the character.
    const Vec2 u = Random::InsideUnitCircle();
    const float r1 = firstPartSplashRandomRange.GetRandomValue();
    const float r2 = firstPartSplashRandomRange.GetRandomValue();
    const Vec3 p = player->GetNode()->Position();
    auto lerper = std::make_shared<SplashPosition2D_Vector3>(
        p, p + Vec3(u.x * r1, 0.f, u.y * r2), coin->MyRectransform(), data->GetDuration(), data);
    lerper->SplashEndEvent().Add(LerperEnd::Bind(this, &TaskRewarder::OnFirstPartOfSplashEnds));
    driver->StartSplash(lerper, coin);
}

void TaskRewarder::OnFirstPartOfSplashEnds(ISplashLerper* /*lerper*/, ISplashObject* splashObject) {
    auto* coin = dynamic_cast<TaskRewardSplashObject*>(splashObject);
    InventoryUIItem* entry = item.Get();
    Node* icon = entry ? entry->IconTransform() : nullptr;
    SplashData2D* data = splashDataPart2.Get();
    PlayerController* player = playerProvider ? playerProvider->GetPlayerController() : nullptr;
    // The bar entry can disappear during the burst. The coin is then hidden and counted at once;
    // otherwise doneSplashCount would stay below splashCount and the bar would remain switched
    // off.
    if (!coin || !icon || !data) {
        if (coin) coin->GetNode()->SetActive(false);
        OnSecondPartSplashEnd(nullptr, nullptr);
        return;
    }
    auto lerper = std::make_shared<TaskRewardSplashPos>(coin->GetNode()->Position(), icon->Position(),
                                                        coin->MyRectransform(), data->GetDuration(), data,
                                                        player ? player->GetNode() : nullptr);
    lerper->SplashEndEvent().Add(LerperEnd::Bind(entry, &InventoryUIItem::OnUISplashRecieved));
    lerper->SplashEndEvent().Add(LerperEnd::Bind(this, &TaskRewarder::OnSecondPartSplashEnd));
    StartRoutine(StartSecondPart(lerper, Ref<TaskRewardSplashObject>(coin), currentDiff));
    currentDiff += diffrenceBetweenSplash;
}

Routine TaskRewarder::StartSecondPart(std::shared_ptr<ISplashLerper> lerper, Ref<TaskRewardSplashObject> coin,
                                      float delay) {
    co_await Seconds(delay);
    SplashHandler* driver = SplashHandler::Instance.Get();
    // Driver and coin are looked up after the wait because either may be gone by then. StartSplash
    // comes last in the test, so it is reached only with a live, active coin, and a negative
    // result counts as a flight that did not start.
    TaskRewardSplashObject* c = coin.Get();
    if (!driver || !c || !c->GetNode()->ActiveSelf() || driver->StartSplash(lerper, c) < 0) {
        if (c) c->GetNode()->SetActive(false);
        OnSecondPartSplashEnd(nullptr, nullptr);
    }
}

// Called with a coin when a flight lands, and with nulls when a coin drops out early; both count
// as one arrival.
void TaskRewarder::OnSecondPartSplashEnd(ISplashLerper* /*lerper*/, ISplashObject* coin) {
    ++doneSplashCount;
    if (coin)
        if (Node* n = coin->Transform()) n->SetActive(false);
    if (doneSplashCount == splashCount) Finish();
}

void TaskRewarder::Finish() {
    suppressing_ = false;
    if (InventoryUIDisplayer* bar = InventoryUIDisplayer::Instance.Get()) bar->SetShouldSendSplash(true);
}

void TaskRewarder::Describe(Schema<TaskRewarder>& s) {
    s.Field("gameTaskHandler", &TaskRewarder::gameTaskHandler)
        .Field("cash", &TaskRewarder::cash)
        .Field("playerProvider", &TaskRewarder::playerProvider)
        .Field("taskRewardSplashObjectTemplate", &TaskRewarder::taskRewardSplashObjectTemplate)
        .Field("splashData", &TaskRewarder::splashData)
        .Field("splashDataPart2", &TaskRewarder::splashDataPart2)
        .Field("firstPartSplashRandomRange", &TaskRewarder::firstPartSplashRandomRange);
}

}  // namespace holdout
