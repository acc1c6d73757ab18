// The inventory bar's entry: a count and an icon that bounces when a flying icon lands on it.
#pragma once

#include "platform/authoring/Template.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/InventoryUIItem.h"

namespace holdout {

class Animation;

class InventoryUIItemDisplayer : public InventoryUIItem {
public:
    Ref<Text> valueText;
    Ref<Image> myIcon;
    /// Its default clip is the entry's bounce.
    Ref<Animation> myAnimation;
    /// Set when the entry is created from the pool; authored on an entry placed in the HUD.
    ScriptableInventoryItem* inventoryItem = nullptr;

    /// An entry of `tmpl`'s pool under `parent` (its local values kept), showing `item`.
    static InventoryUIItemDisplayer* Create(const TemplateRef<InventoryUIItemDisplayer>& tmpl,
                                            ScriptableInventoryItem* item, Node* parent);

    Node* IconTransform() const override { return myIcon ? myIcon->GetNode() : GetNode(); }
    ScriptableInventoryItem* InventoryItem() const override { return inventoryItem; }
    void OnValueUpdated(int oldValue, int newValue, Node* originTransform) override;
    void OnInit(int itemValue) override;
    void SetVisibility(bool isVisible) override;
    void OnUISplashRecieved(ISplashLerper* lerper, ISplashObject* splashObject) override;
    void AfterValueAdded() override;

    static void Describe(Schema<InventoryUIItemDisplayer>& s);

private:
    void ShowValue(int value);
};

}  // namespace holdout
