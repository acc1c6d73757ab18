/*
 * Turns stocked material into products one bundle at a time and keeps both amounts in Prefs. A
 * supply step passes through AddMaterial to AddMaterialToStorage, which schedules Proccess;
 * Proccess and OnProccessed then call each other, one timer per bundle, while stock lasts. A
 * product waits on the pile, flies after GetProccessedStuff and is credited in
 * OnMaterialAddedToBuyer. SaveKept stores sums spanning these stages, so loading the machine or
 * launching a flight changes no stored total. OnCreate must read the stored amounts before
 * SaveKept first runs, or smaller totals would overwrite them.
 */
#include "economy/Factory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ComponentExtensions.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"

namespace holdout {

namespace {
// Seconds from the first material to the machine's start; it applies to an idle machine, not
// between bundles.
constexpr float kProccessStartDelay = 0.5f;
constexpr float kFastProccessTime = 2.f;
}  // namespace

void Factory::ItemsInfo::Describe(Schema<ItemsInfo>& s) {
    s.Field("tradableItem", &ItemsInfo::tradableItem)
        .Field("tradeCount", &ItemsInfo::tradeCount)
        .Field("returningItem", &ItemsInfo::returningItem)
        .Field("returnCount", &ItemsInfo::returnCount);
}

// The multiplier is read before tradeCount grows, so a visit's first step evaluates the curve at
// 0. The supplier must hold a whole bundle even when the multiplier takes less.
bool Factory::SupplyMaterial(IInventory* supplier, bool isPlayer) {
    const float multiplier = tradeCountMultiplierCurve.Evaluate(static_cast<float>(tradeCount));
    if (!supplier || IsFull()) return false;
    int held = 0;
    if (!supplier->HasItem(tradeInfo.tradableItem, held) || held < tradeInfo.tradeCount) return false;
    // Set before the material is added, because MaterialsUpdatedEvent fires inside that call and
    // its listeners may ask for SupplierInventory.
    supplier_ = supplier;
    // Whatever the step stores on either side lands in one commit.
    Prefs::Batch batch;
    AddMaterial(supplier, multiplier, tradeInfo.tradeCount, isPlayer);
    ++tradeCount;
    return true;
}

// Takes the bundle size times the multiplier, rounded and capped at amount: with a bundle of 5, a
// multiplier of 0.4 takes 2, while 1.5 rounds to 8 and is cut to 5.
void Factory::AddMaterial(IInventory* supplier, float multiplier, int amount, bool /*isPlayer*/) {
    // The player's carried count follows its inventory by itself. What leaves the supplier and
    // what the factory keeps are stored together.
    const int n = std::clamp(math::RoundToInt(static_cast<float>(tradeInfo.tradeCount) * multiplier), 0,
                             std::max(amount, 0));
    Prefs::Batch batch;
    if (supplier) supplier->Remove(tradeInfo.tradableItem, n, nullptr);
    AddMaterialToStorage(n, false);
}

void Factory::AddMaterialToStorage(int count, bool isDefault) {
    itemsCount += count;
    SaveKept();
    MaterialsUpdatedEvent.Invoke(itemsCount, isDefault);
    // The two flags allow one pending start at most; a running machine picks up new stock by
    // itself when its current bundle ends.
    if (!isAboutToProccess && !isProccessing) {
        ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Factory::Proccess),
                                    kProccessStartDelay);
        isAboutToProccess = true;
    }
}

void Factory::Proccess() {
    if (itemsCount < tradeInfo.tradeCount) {
        // Nothing is scheduled any more: the next material to arrive schedules the start again.
        isAboutToProccess = false;
        return;
    }
    if (!isProccessing) {
        OnProccessStarts();
        isAboutToProccess = false;
        isProccessing = true;
    }
    if (Animator* a = factoryAnimationController.Get()) a->SetBool("IsWorking", true);
    proccessTimeCurrent_ = GetProsseccTime();
    // The bundle moves from itemsCount to inMachine_, so KeptStock stays equal and nothing needs
    // saving: 7 in stock with bundles of 3 becomes 4 + 3. After a restart the unfinished bundle
    // counts as stock again.
    itemsCount -= tradeInfo.tradeCount;
    inMachine_ = tradeInfo.tradeCount;
    MaterialsUpdatedEvent.Invoke(itemsCount, false);
    ProccessStartEvent.Invoke(proccessTimeCurrent_);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Factory::OnProccessed),
                                proccessTimeCurrent_);
}

// Call once per product, since it advances the count. ProducedCount starts at -1, so with a limit
// of 4 the first four products (0 to 3) take 2 s; the fifth clears the first-time flag and takes
// proccessTime.
float Factory::GetProsseccTime() {
    ++ProducedCount;
    if (IsStartedForFirstTime() && ProducedCount < FastProducingCountAtStart) return kFastProccessTime;
    SetIsStartedForFirstTime(false);
    return proccessTime;
}

void Factory::OnProccessed() {
    // Stopping is decided before the product is counted, so ProccessEndEvent precedes the last
    // ProductUpdatedEvent. With no stock left, the Proccess call below returns at its first check.
    if (itemsCount == 0 && isProccessing) {
        if (Animator* a = factoryAnimationController.Get()) a->SetBool("IsWorking", false);
        OnProccessStops();
        ProccessEndEvent.Invoke();
        isProccessing = false;
    }
    // The bundle in the machine has become a product: one write for both.
    inMachine_ = 0;
    ++proccessedCount;
    SaveKept();
    ProductUpdatedEvent.Invoke(proccessedCount);
    Proccess();
}

// One product moves from pile to flight, leaving KeptProducts unchanged, so no save is needed. The
// buyer is recorded before the event so that listeners can aim the flight at it.
bool Factory::GetProccessedStuff(IInventory* buyer) {
    if (proccessedCount == 0) return false;
    buyer_ = buyer;
    --proccessedCount;
    // Kept until it lands: a product cut off in its flight is back on the pile after a restart.
    ++productsFlying_;
    ProductUpdatedEvent.Invoke(proccessedCount);
    return true;
}

void Factory::OnMaterialAddedToBuyer() {
    // The product lands in the player's inventory and leaves the factory's keeping in one write.
    Prefs::Batch batch;
    // The check keeps the count from going negative when no flight is open.
    if (productsFlying_ > 0) --productsFlying_;
    SaveKept();
    Inventory* player = playerInventory ? playerInventory->ConnectedInventory() : nullptr;
    if (player && tradeInfo.returningItem)
        player->Add(tradeInfo.returningItem->ItemName(), tradeInfo.returnCount, productSplashPoint.Get());
}

std::string Factory::StockKey(int factoryNumber) {
    return Prefs::Key("FactoryStock", factoryNumber);
}

std::string Factory::ProductsKey(int factoryNumber) {
    return Prefs::Key("FactoryProducts", factoryNumber);
}

int Factory::StoredStock(int factoryNumber) {
    return std::max(Prefs::GetInt(StockKey(factoryNumber), 0), 0);
}

int Factory::StoredProducts(int factoryNumber) {
    return std::max(Prefs::GetInt(ProductsKey(factoryNumber), 0), 0);
}

// Works on the stored amounts at the normal pace, never the fast one. With 17 in stock, bundles of
// 5 and 5 s each, 12 s away gives min(3, 2) = 2 products and leaves 7.
int Factory::MakeWhileAway(double seconds) {
    const int bundle = tradeInfo.tradeCount;
    if (bundle <= 0 || proccessTime <= 0.f || seconds <= 0.0) return 0;
    const int stock = StoredStock(factoryNumber);
    const int products = StoredProducts(factoryNumber);
    // The minimum is taken in double before the cast, so a very long absence cannot overflow the
    // int.
    const int made =
        static_cast<int>(std::min(static_cast<double>(stock / bundle), std::floor(seconds / proccessTime)));
    if (made <= 0) return 0;
    Prefs::Batch batch;
    if (!Prefs::SetInt(StockKey(factoryNumber), stock - made * bundle) ||
        !Prefs::SetInt(ProductsKey(factoryNumber), products + made))
        return 0;
    // If OnCreate has already read the store, its copies must follow, or the next SaveKept would
    // write the old totals back. Otherwise OnCreate will read the new values itself.
    if (keptRead_) {
        keptStock_ -= made * bundle;
        keptProducts_ += made;
        savedStock_ = stock - made * bundle;
        savedProducts_ = products + made;
    }
    return made;
}

void Factory::OnCreate() {
    keptRead_ = true;
    keptStock_ = savedStock_ = StoredStock(factoryNumber);
    keptProducts_ = savedProducts_ = StoredProducts(factoryNumber);
    if (keptStock_ > 0 || keptProducts_ > 0)
        ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Factory::ShowKept), 0.f);
}

void Factory::ShowKept() {
    // The totals kept do not change here: what was read moves onto the pile and into the stock.
    const int products = std::exchange(keptProducts_, 0);
    const int stock = std::exchange(keptStock_, 0);
    // Raising the event per product lets listeners see each step: three products on an empty pile
    // arrive as 1, 2, 3.
    for (int i = 0; i < products; ++i) {
        ++proccessedCount;
        ProductUpdatedEvent.Invoke(proccessedCount);
    }
    // Goes through the normal path so that the machine gets scheduled; the sum is unchanged, so
    // SaveKept inside it writes no stock.
    if (stock > 0) AddMaterialToStorage(stock, false);
}

void Factory::SaveKept() {
    const int stock = KeptStock();
    const int products = KeptProducts();
    if (stock == savedStock_ && products == savedProducts_) return;
    Prefs::Batch batch;
    // The saved copy advances only when the write succeeds, so a failed one is tried again on the
    // next call.
    if (stock != savedStock_ && Prefs::SetInt(StockKey(factoryNumber), stock)) savedStock_ = stock;
    if (products != savedProducts_ && Prefs::SetInt(ProductsKey(factoryNumber), products))
        savedProducts_ = products;
}

void Factory::Describe(Schema<Factory>& s) {
    s.Field("factoryNumber", &Factory::factoryNumber)
        .Field("playerInventory", &Factory::playerInventory)
        .Field("tradeInfo", &Factory::tradeInfo)
        .Field("factoryAnimationController", &Factory::factoryAnimationController)
        .Field("defaultMaterialCount", &Factory::defaultMaterialCount)
        .Field("maxCapacity", &Factory::maxCapacity)
        .Field("proccessTime", &Factory::proccessTime)
        .Field("tradeCountMultiplierCurve", &Factory::tradeCountMultiplierCurve)
        .Field("productSplashPoint", &Factory::productSplashPoint);
}

}  // namespace holdout
