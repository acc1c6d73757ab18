/*
 * Writes a factory's stock and waiting products to two labels whenever the factory reports a
 * change. Both handlers take the count from the event, and a label or factory that is not there is
 * skipped.
 */
#include "economy/FactoryDataDisplayer.h"

#include "platform/math/MathUtil.h"
#include "platform/render/TextLabel3D.h"

namespace holdout {

void FactoryDataDisplayer::OnStart() {
    if (Factory* f = factory.Get()) {
        ListenUntilDestroyed(f->MaterialsUpdatedEvent, Delegate<void(int, bool)>::Bind(
                                                           this, &FactoryDataDisplayer::OnMaterialsUpdated));
        ListenUntilDestroyed(f->ProductUpdatedEvent,
                             Delegate<void(int)>::Bind(this, &FactoryDataDisplayer::OnProductUpdated));
    }
    // Gives both labels a text before the first event arrives.
    OnMaterialsUpdated(0, false);
    OnProductUpdated(0);
}

void FactoryDataDisplayer::OnMaterialsUpdated(int count, bool) {
    Factory* f = factory.Get();
    TextLabel3D* label = factoryCapacityDiplayer.Get();
    if (!f || !label) return;
    // A float, so that a part of a bundle is not cut off: with a tradeCount of 2, 7 items make 3.5
    // bundles, and a capacity of 20 items makes 10.
    const float bundle = static_cast<float>(f->TradeInfo().tradeCount);
    label->SetText(math::FormatNumber(static_cast<float>(count) / bundle) + " / " +
                   math::FormatNumber(static_cast<float>(f->MaxCapacity()) / bundle));
}

void FactoryDataDisplayer::OnProductUpdated(int count) {
    if (TextLabel3D* label = factoryProductDiplayer.Get()) label->SetText(math::FormatNumber(count));
}

void FactoryDataDisplayer::Describe(Schema<FactoryDataDisplayer>& s) {
    s.Field("factory", &FactoryDataDisplayer::factory)
        .Field("factoryCapacityDiplayer", &FactoryDataDisplayer::factoryCapacityDiplayer)
        .Field("factoryProductDiplayer", &FactoryDataDisplayer::factoryProductDiplayer);
}

}  // namespace holdout
