/*
 * Keeps a pile of graphics in step with the whole bundles in a factory's stock. Each stock event
 * is turned into a bundle count and compared with the last one: fewer removes graphics from the
 * top, more adds them, at once for default material and by a flight otherwise.
 */
#include "economy/FactoryMaterialsHandler.h"

#include "economy/FactoryStackFlight.h"
#include "pickups/PickupGraphics.h"

namespace holdout {

void FactoryMaterialsHandler::OnStart() {
    if (Factory* f = factory.Get())
        f->MaterialsUpdatedEvent.Add(
            Delegate<void(int, bool)>::Bind(this, &FactoryMaterialsHandler::OnMaterialsUpdated));
}

void FactoryMaterialsHandler::OnDestroy() {
    if (Factory* f = factory.Get())
        f->MaterialsUpdatedEvent.Remove(
            Delegate<void(int, bool)>::Bind(this, &FactoryMaterialsHandler::OnMaterialsUpdated));
}

void FactoryMaterialsHandler::OnMaterialsUpdated(int count, bool isDefault) {
    Factory* f = factory.Get();
    StackLayoutHandler* grid = materialsGrid.Get();
    if (!f || !grid) return;
    const int tradeCount = f->TradeInfo().tradeCount;
    // Whole bundles only: with a tradeCount of 5, 14 items show 2. A tradeCount of 0 shows none
    // instead of dividing by zero.
    const int bundles = tradeCount != 0 ? count / tradeCount : 0;
    // The pile can hold fewer graphics than lastMaterialsCount, because that count moves on even
    // when a graphic could not be created; hence the check for an empty grid inside the loop.
    if (bundles < lastMaterialsCount) {
        // One bundle went into the machine: it leaves the top of the pile.
        for (int i = bundles; i < lastMaterialsCount && !grid->StackObjects().empty(); ++i) {
            // Fetched before the removal, since the grid no longer lists it afterwards and it
            // still has to be hidden.
            Node* top = grid->StackObjects().back().Get();
            grid->RemoveLastObject(false);
            if (top) top->SetActive(false);
        }
    } else if (bundles > lastMaterialsCount) {
        // A change that leaves the number of whole bundles as it was shows nothing.
        if (isDefault)
            AddDefaultMaterials(bundles);
        else
            SendSplash();
    }
    lastMaterialsCount = bundles;
}

// Adds to whatever the grid already holds, and the caller passes the full count, so the pile
// matches only if it starts empty.
void FactoryMaterialsHandler::AddDefaultMaterials(int bundles) {
    Factory* f = factory.Get();
    StackLayoutHandler* grid = materialsGrid.Get();
    if (!f || !grid) return;
    for (int i = 0; i < bundles; ++i) {
        PickupGraphics* g = PickupGraphics::CreateFor(f->TradeInfo().tradableItem);
        if (!g) return;
        g->SetHighlight(true);
        FactoryStackFlight::PlaceAtOnce(GetNode(), *grid, g);
    }
}

// One graphic is enough for a supply step: Factory::SupplyMaterial adds at most tradeCount items,
// so the whole bundles rise by one at most, as from 14 items to 19 with a tradeCount of 5.
void FactoryMaterialsHandler::SendSplash() {
    Factory* f = factory.Get();
    StackLayoutHandler* grid = materialsGrid.Get();
    if (!f || !grid) return;
    PickupGraphics* g = PickupGraphics::CreateFor(f->TradeInfo().tradableItem);
    if (!g) return;
    IInventory* supplier = f->SupplierInventory();
    Node* supplierNode = supplier ? supplier->Transform() : nullptr;
    // Without a supplier node the flight starts at this component's own node.
    const glm::vec3 from = supplierNode ? supplierNode->Position() : GetNode()->Position();
    const FactoryStackFlight flight{stackPositionSplashData.Get(), stackRotationSplashData.Get(),
                                    stackScaleSplashData.Get()};
    // No callback is passed, as flights are not tracked here.
    flight.FlyIn(GetNode(), *grid, g, from, {});
}

void FactoryMaterialsHandler::Describe(Schema<FactoryMaterialsHandler>& s) {
    s.Field("factory", &FactoryMaterialsHandler::factory)
        .Field("materialsGrid", &FactoryMaterialsHandler::materialsGrid)
        .Field("stackPositionSplashData", &FactoryMaterialsHandler::stackPositionSplashData)
        .Field("stackRotationSplashData", &FactoryMaterialsHandler::stackRotationSplashData)
        .Field("stackScaleSplashData", &FactoryMaterialsHandler::stackScaleSplashData);
}

}  // namespace holdout
