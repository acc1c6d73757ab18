// The counters of what a levelled demander (the shelter) still wants: one item display per demand
// of the level in force, rebuilt whenever the demander announces a level, counting down on every
// collect step.
#pragma once

#include <string>
#include <vector>

#include "economy/DemandInfo.h"
#include "economy/ResourceDemander.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ItemsInfoDisplayer;

class ResourceDemanderDisplayer : public Component {
public:
    /// The demander shown.
    Ref<ResourceDemander<>> resourcePurchaser;
    TemplateRef<ItemsInfoDisplayer> purchaseInfoDisplayerTemplate;
    /// (item id, amount taken) of every collect step.
    Action<std::string, int> DemandsProvidedEvent;
    /// Every item display of the previous level hides itself.
    Action<> AfterDemandProvidedEvent;

    void OnStart() override;

    /// The level with `key` and `demands` is in force: the old displays go, one per demand comes.
    void CreateNewItemsDemand(std::string key, const std::vector<SavableDemandInfo>* demands, bool isAtStart);
    void OnDemandsProvided(std::string itemId, int amount);

    static void Describe(Schema<ResourceDemanderDisplayer>& s);
};

}  // namespace holdout
