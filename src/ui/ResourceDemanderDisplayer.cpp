/*
 * Stands between a demander and its item displays. A new level builds one display per demand, and
 * each collect step is passed on through DemandsProvidedEvent. The displays subscribe themselves
 * in SetData, so this component keeps no list of them and reaches them only through its two
 * events.
 */
#include "ui/ResourceDemanderDisplayer.h"

#include "ui/ItemsInfoDisplayer.h"

namespace holdout {

void ResourceDemanderDisplayer::OnStart() {
    ResourceDemander<>* demander = resourcePurchaser.Get();
    if (!demander) return;
    ListenUntilDestroyed(demander->SetDemandEvent,
                         Delegate<void(std::string, const std::vector<SavableDemandInfo>*, bool)>::Bind(
                             this, &ResourceDemanderDisplayer::CreateNewItemsDemand));
    ListenUntilDestroyed(demander->CollectEvent, Delegate<void(std::string, int)>::Bind(
                                                     this, &ResourceDemanderDisplayer::OnDemandsProvided));
}

void ResourceDemanderDisplayer::CreateNewItemsDemand(std::string key,
                                                     const std::vector<SavableDemandInfo>* demands, bool) {
    // Has to come before the loop: the new displays subscribe to this same event and would be
    // hidden along with the old ones.
    if (AfterDemandProvidedEvent.HasSubscribers()) AfterDemandProvidedEvent.Invoke();
    // A null list still clears the old displays and leaves none.
    if (!demands) return;
    // Without a template Create returns null, and that demand simply gets no display.
    for (const SavableDemandInfo& demand : *demands)
        if (ItemsInfoDisplayer* display =
                ItemsInfoDisplayer::Create(purchaseInfoDisplayerTemplate, GetNode()))
            display->SetData(demand, this, key);
}

void ResourceDemanderDisplayer::OnDemandsProvided(std::string itemId, int amount) {
    if (DemandsProvidedEvent.HasSubscribers()) DemandsProvidedEvent.Invoke(itemId, amount);
}

void ResourceDemanderDisplayer::Describe(Schema<ResourceDemanderDisplayer>& s) {
    s.Field("resourcePurchaser", &ResourceDemanderDisplayer::resourcePurchaser)
        .Field("purchaseInfoDisplayerTemplate", &ResourceDemanderDisplayer::purchaseInfoDisplayerTemplate);
}

}  // namespace holdout
