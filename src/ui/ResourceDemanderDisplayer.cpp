/*
 * Relays between one demander and the item displays created for it. A new set of demands first
 * dismisses the old displays through AfterDemandProvidedEvent, then creates a display per demand,
 * which subscribes to this component's events in SetData. Collect steps pass through
 * OnDemandsProvided to those displays, which do the counting themselves.
 */
#include "ui/ResourceDemanderDisplayer.h"

#include "ui/ItemsInfoDisplayer.h"

namespace holdout {

void ResourceDemanderDisplayer::OnStart() {
    ResourceDemander<>* demander = resourcePurchaser.Get();
    if (!demander) return;
    demander->SetDemandEvent.Add(
        Delegate<void(std::string, const std::vector<SavableDemandInfo>*, bool)>::Bind(
            this, &ResourceDemanderDisplayer::CreateNewItemsDemand));
    demander->CollectEvent.Add(
        Delegate<void(std::string, int)>::Bind(this, &ResourceDemanderDisplayer::OnDemandsProvided));
    // Records that both handlers were added, so OnDestroy skips the removal when OnStart found no
    // demander or never ran.
    listening_ = true;
}

void ResourceDemanderDisplayer::OnDestroy() {
    if (!listening_) return;
    if (ResourceDemander<>* demander = resourcePurchaser.Get()) {
        demander->SetDemandEvent.Remove(
            Delegate<void(std::string, const std::vector<SavableDemandInfo>*, bool)>::Bind(
                this, &ResourceDemanderDisplayer::CreateNewItemsDemand));
        demander->CollectEvent.Remove(
            Delegate<void(std::string, int)>::Bind(this, &ResourceDemanderDisplayer::OnDemandsProvided));
    }
}

void ResourceDemanderDisplayer::CreateNewItemsDemand(std::string key,
                                                     const std::vector<SavableDemandInfo>* demands, bool) {
    // The old displays are dismissed before new ones are made: the new ones subscribe to this same
    // event and would hide themselves if it fired afterwards. It also fires when demands is null,
    // so a null set dismisses the old displays and adds none.
    if (AfterDemandProvidedEvent.HasSubscribers()) AfterDemandProvidedEvent.Invoke();
    if (!demands) return;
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
