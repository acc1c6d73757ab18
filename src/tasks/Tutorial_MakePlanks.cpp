/*
 * Polls the factory and the player's inventory once a frame and points the arrow at whatever comes
 * next. Guide decides afresh on each call, so the arrow can return to an earlier stop when items
 * are spent. TutorialProcess remembers just the node last shown and ends when Guide sets done.
 */
#include "tasks/Tutorial_MakePlanks.h"

#include "inventory/PlayerInventory.h"

namespace holdout {

Node* Tutorial_MakePlanks::Guide(bool& done) const {
    done = false;
    const Factory_WoodToPlank* f = factory.Get();
    const PlayerInventory* inventory = playerProvider ? playerProvider->GetPlayerInventory() : nullptr;
    // A missing factory or inventory counts as done, so the step cannot wait forever.
    if (!f || !inventory) {
        done = true;
        return nullptr;
    }
    const Factory::ItemsInfo& trade = f->TradeInfo();
    if (trade.RewardItem() && inventory->GetItemAmount(trade.RewardItem()) >= productCount) {
        done = true;
        return nullptr;
    }
    auto target = [this](size_t i) { return i < targestTr.size() ? targestTr[i].Get() : nullptr; };
    // Tested before the player's material: a busy factory wins even if the player still carries
    // some.
    if (f->proccessedCount > 0 || f->itemsCount > 0 || f->isProccessing) return target(1);
    if (trade.Tradeabletem() && inventory->GetItemAmount(trade.Tradeabletem()) > 0) return target(0);
    return trees.Get();
}

Routine Tutorial_MakePlanks::TutorialProcess() {
    Node* shown = nullptr;
    for (;;) {
        bool done = false;
        Node* to = Guide(done);
        if (done) break;
        if (to != shown) {
            shown = to;
            if (to) ShowGuide(to);
        }
        co_await EndOfFrame();
    }
}

void Tutorial_MakePlanks::Describe(Schema<Tutorial_MakePlanks>& s) {
    s.Base<TutorialBase>()
        .Field("playerProvider", &Tutorial_MakePlanks::playerProvider)
        .Field("factory", &Tutorial_MakePlanks::factory)
        .Field("trees", &Tutorial_MakePlanks::trees)
        .Field("productCount", &Tutorial_MakePlanks::productCount, 1, 100000);
}

}  // namespace holdout
