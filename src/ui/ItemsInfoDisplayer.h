// One demanded item above a demander: its icon and how many are still wanted. It follows the
// demander's display and goes back to its pool once the level's demand is provided.
#pragma once

#include <string>

#include "core/PooledComponent.h"
#include "economy/DemandInfo.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Image;
class Text;
class ResourceDemanderDisplayer;

class ItemsInfoDisplayer : public PooledComponent {
public:
    Ref<Image> purchaseItemIcon;
    Ref<Text> purchaseItemCountText;
    Ref<ResourceDemanderDisplayer> demanderDisplayer;
    ScriptableInventoryItem* item = nullptr;
    /// Still wanted.
    int currentDemandCount = 0;

    /// A pooled display under `parent`, transform kept; null without a template.
    static ItemsInfoDisplayer* Create(const TemplateRef<ItemsInfoDisplayer>& tmpl, Node* parent);
    /// Shows `demand` with what is still wanted under `key`, following `displayer`.
    void SetData(const SavableDemandInfo& demand, ResourceDemanderDisplayer* displayer,
                 const std::string& key);
    void UpdateData(std::string itemName, int changeAmount);
    void AfterProvided();
    void OnDisable() override;

    static void Describe(Schema<ItemsInfoDisplayer>& s);

private:
    void Show();
};

}  // namespace holdout
