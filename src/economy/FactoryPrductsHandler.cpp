/*
 * Shows finished products as a pile and plays their hand-over. A rising product count flies a new
 * graphic into the grid and remembers its carrier in currentSplashes; otherwise the top graphic is
 * taken off, its own flight being stopped if it has not landed. A taken product is credited
 * through Factory::OnMaterialAddedToBuyer, either when a flight to the buyer ends or at once when
 * no flight can be made.
 */
#include "economy/FactoryPrductsHandler.h"

#include <algorithm>
#include <memory>

#include "economy/FactoryStackFlight.h"
#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashHandler.h"
#include "pickups/PickupGraphics.h"

namespace holdout {

void FactoryPrductsHandler::OnStart() {
    if (Factory* f = factory.Get())
        f->ProductUpdatedEvent.Add(Delegate<void(int)>::Bind(this, &FactoryPrductsHandler::OnProductUpdated));
}

void FactoryPrductsHandler::OnDestroy() {
    if (Factory* f = factory.Get())
        f->ProductUpdatedEvent.Remove(
            Delegate<void(int)>::Bind(this, &FactoryPrductsHandler::OnProductUpdated));
}

void FactoryPrductsHandler::OnProductUpdated(int count) {
    // Factory moves the count by one per event, so 2 to 3 is one new product and 3 to 2 one taken.
    // An equal count also goes to TakeFromTop and credits a product, so the event must not be
    // raised for an unchanged count.
    if (lastProductsCount < count)
        SendSplash();
    else
        TakeFromTop();
    lastProductsCount = count;
}

void FactoryPrductsHandler::SendSplash() {
    Factory* f = factory.Get();
    StackLayoutHandler* grid = productsGrid.Get();
    if (!f || !grid) return;
    PickupGraphics* g = PickupGraphics::CreateFor(f->TradeInfo().returningItem);
    if (!g) return;
    const FactoryStackFlight flight{stackPositionSplashData.Get(), stackRotationSplashData.Get(),
                                    stackScaleSplashData.Get()};
    // The callback may run after this component is destroyed, so it holds a handle and checks it
    // instead of capturing `this`.
    const Ref<FactoryPrductsHandler> self(this);
    SplashObject3D* carrier =
        flight.FlyIn(GetNode(), *grid, g, GetNode()->Position(), [self](SplashObject3D* c) {
            FactoryPrductsHandler* h = self.Get();
            if (!h || !c) return;
            auto& list = h->currentSplashes;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const Ref<SplashObject3D>& s) { return s.Unchecked() == c; }),
                       list.end());
        });
    // Without a carrier there is no flight to cut short later, so nothing is remembered.
    if (carrier) currentSplashes.push_back(Ref<SplashObject3D>(carrier));
}

void FactoryPrductsHandler::TakeFromTop() {
    StackLayoutHandler* grid = productsGrid.Get();
    if (!grid || grid->StackObjects().empty()) {
        // Nothing shown to take (no grid, or graphics missing): the buyer is still credited.
        if (Factory* f = factory.Get()) f->OnMaterialAddedToBuyer();
        return;
    }
    // May be null when the graphic's node is gone while its grid entry remains; the steps below
    // allow for that.
    Node* top = grid->StackObjects().back().Get();
    // A product taken while it is still flying to the pile: its flight is cut short and its
    // carrier released. The flight found is the one carrying this very graphic, which need not
    // be the last one started when the flights have different durations.
    for (auto it = currentSplashes.begin(); it != currentSplashes.end(); ++it) {
        SplashObject3D* c = it->Get();
        if (!c || c->Graphic() != top) continue;
        c->StopAllSplashes();
        if (top) top->SetActive(false);
        c->GetNode()->SetActive(false);
        // The erase invalidates the iterator, so the loop has to end right after it.
        currentSplashes.erase(it);
        break;
    }
    // Comes before the removal and hiding because the new flight starts from this graphic's
    // position, rotation and scale.
    SendProductSplashToBuyer(top);
    grid->RemoveLastObject(false);
    if (top) top->SetActive(false);
}

// Flies a fresh graphic rather than `from`, which only supplies the starting pose. Once the
// factory is found, each path leads to one credit: directly when something for the flight is
// missing, otherwise through the end event of the position movement.
void FactoryPrductsHandler::SendProductSplashToBuyer(Node* from) {
    Factory* f = factory.Get();
    if (!f) return;
    IInventory* buyer = f->BuyerInventory();
    Node* buyerNode = buyer ? buyer->Transform() : nullptr;
    SplashHandler* driver = SplashHandler::Instance.Get();
    SplashData3D* posData = productBuyPositionSplashData.Get();
    SplashData3D* rotData = productBuyRotationSplashData.Get();
    SplashData3D* sclData = productBuyScaleSplashData.Get();
    PickupGraphics* g = PickupGraphics::CreateFor(f->TradeInfo().returningItem);
    // The graphic may exist although another part is missing, so it is hidden before the direct
    // credit.
    if (!driver || !buyerNode || !posData || !rotData || !sclData || !g) {
        // No flight to show: the product lands at once.
        if (g) g->GetNode()->SetActive(false);
        f->OnMaterialAddedToBuyer();
        return;
    }
    g->SetHighlight(true);
    // Set first, because the carrier is requested from this data on the next line.
    posData->SetGraphic(g->GetNode());
    SplashObject3D* carrier = driver->Get3DSplashObject(posData, nullptr);
    if (!carrier) {
        g->GetNode()->SetActive(false);
        f->OnMaterialAddedToBuyer();
        return;
    }
    Node* target = carrier->GetNode();
    // Without a starting graphic the flight leaves from this component's node, unrotated and at
    // scale one.
    const glm::vec3 startPos = from ? from->Position() : GetNode()->Position();
    const glm::vec3 startEuler = from ? from->EulerAngles() : glm::vec3(0.f);
    const glm::vec3 startScale = from ? from->LocalScale() : glm::vec3(1.f);
    target->SetPosition(startPos);
    // The durations come from the stacking data when it is set, and from the buying data only
    // otherwise: 0.4 s for stacking and 0.8 s for buying gives 0.4 s.
    const float posTime =
        stackPositionSplashData ? stackPositionSplashData->GetDuration() : posData->GetDuration();
    const float rotTime =
        stackRotationSplashData ? stackRotationSplashData->GetDuration() : rotData->GetDuration();
    const float sclTime = stackScaleSplashData ? stackScaleSplashData->GetDuration() : sclData->GetDuration();
    auto pos = std::make_shared<PickUpAbsorbSplashPos>(startPos, buyerNode, posTime, target, posData);
    auto rot = std::make_shared<SplashRotation_Vector3>(startEuler, glm::vec3(0.f), rotTime, target, rotData);
    // Ends at scale zero, so the graphic shrinks away on its way to the buyer.
    auto scl = std::make_shared<SplashScale_Vector3>(startScale, glm::vec3(0.f), sclTime, target, sclData);
    // Only the position movement is listened to. The three can have different durations, and
    // listening to each would credit the product three times. Subscribing before StartSplash keeps
    // the end from being missed.
    pos->SplashEndEvent().Add(Delegate<void(ISplashLerper*, ISplashObject*)>::Bind(
        this, &FactoryPrductsHandler::OnBuyerSplashDone));
    driver->StartSplash(std::vector<std::shared_ptr<ISplashLerper>>{pos, rot, scl}, carrier);
}

void FactoryPrductsHandler::OnBuyerSplashDone(ISplashLerper*, ISplashObject*) {
    if (Factory* f = factory.Get()) f->OnMaterialAddedToBuyer();
}

void FactoryPrductsHandler::Describe(Schema<FactoryPrductsHandler>& s) {
    s.Field("factory", &FactoryPrductsHandler::factory)
        .Field("productsGrid", &FactoryPrductsHandler::productsGrid)
        .Field("stackPositionSplashData", &FactoryPrductsHandler::stackPositionSplashData)
        .Field("stackRotationSplashData", &FactoryPrductsHandler::stackRotationSplashData)
        .Field("stackScaleSplashData", &FactoryPrductsHandler::stackScaleSplashData)
        .Field("productBuyPositionSplashData", &FactoryPrductsHandler::productBuyPositionSplashData)
        .Field("productBuyRotationSplashData", &FactoryPrductsHandler::productBuyRotationSplashData)
        .Field("productBuyScaleSplashData", &FactoryPrductsHandler::productBuyScaleSplashData);
}

}  // namespace holdout
