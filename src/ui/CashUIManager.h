// The cash counter: the player's money as decimal text, updated on every change. The money the
// game pays and earns is the cash item of the player's inventory, so with an inventory and an
// item set that is what it shows; without, the stored "PlayerMoney" value.
#pragma once

#include <string>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;
class Text;
class ScriptableInventory;
class ScriptableInventoryItem;

class CashUIManager : public Component {
public:
    Ref<Text> amountTxt;
    /// The player's inventory and its cash item; either empty: the stored value.
    ScriptableInventory* inventory = nullptr;
    ScriptableInventoryItem* cashItem = nullptr;

    void OnStart() override;

    static void Describe(Schema<CashUIManager>& s);

private:
    void Show(int amount);
    void OnItemChanged(const std::string& itemName, int oldValue, int newValue, Node* origin);
};

}  // namespace holdout
