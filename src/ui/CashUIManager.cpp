/*
 * Picks one source for the money at start and follows it from then on: the cash item of the
 * connected inventory, or the stored Cash value when there is no inventory or item. Both paths end
 * in Show.
 */
#include "ui/CashUIManager.h"

#include "core/Cash.h"
#include "core/CountText.h"
#include "inventory/ScriptableInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Text.h"

namespace holdout {

void CashUIManager::OnStart() {
    Inventory* connected = inventory ? inventory->ConnectedInventory() : nullptr;
    if (connected && cashItem) {
        // The current amount is shown first, since the event below reports changes only.
        Show(connected->GetItemAmount(cashItem->ItemName()));
        ListenUntilDestroyed(
            connected->ItemValueChangedEvent,
            Delegate<void(const std::string&, int, int, Node*)>::Bind(this, &CashUIManager::OnItemChanged));
        return;
    }
    Show(Cash::Value());
    KeepUntilDestroyed(Cash::Subscribe(Delegate<void(int)>::Bind(this, &CashUIManager::Show)));
}

void CashUIManager::OnItemChanged(const std::string& itemName, int, int newValue, Node*) {
    // The inventory's event covers other items too, so changes are filtered by name before the new
    // value is shown.
    if (cashItem && itemName == cashItem->ItemName()) Show(newValue);
}

void CashUIManager::Show(int amount) {
    if (Text* text = amountTxt.Get()) text->SetText(CountText(amount));
}

void CashUIManager::Describe(Schema<CashUIManager>& s) {
    s.Field("amountTxt", &CashUIManager::amountTxt)
        .Field("inventory", &CashUIManager::inventory)
        .Field("cashItem", &CashUIManager::cashItem);
}

}  // namespace holdout
